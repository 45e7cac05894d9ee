// The program's arguments as typed, in UTF-8 on every system.
#pragma once

#include <string>
#include <vector>

namespace app {

// argv without the program's name. On Windows it is read again from the
// UTF-16 command line: argv there is in the ANSI code page, where a
// character outside it (--日本) has already become '?'.
std::vector<std::string> program_arguments(int argc, char** argv);

}  // namespace app
