// The error the window backend reports when the window cannot be opened or
// drawn.
#pragma once

#include <stdexcept>

namespace screen {

// what() is one line naming what failed and why, for the user.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reports on stderr a failure of SDL that leaves the program running as it
// was: what failed, and SDL's own message.
void warn_sdl_failure(const char* what);

}  // namespace screen
