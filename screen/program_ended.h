// The signal that the program has ended, carried up from any depth.
#pragma once

namespace screen {

// Thrown by EndProgram and by a backend when the window is closed; the
// entry point catches it and exits with status 0.
struct ProgramEnded {};

}  // namespace screen
