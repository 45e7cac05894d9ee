// Reading the command line of cubenets.
#include "app/command_line.h"

namespace app {

CommandLine read_command_line(std::span<const std::string_view> args) {
  CommandLine line;
  for (std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") {
      line.request = Request::Help;
    } else if (arg == "--version") {
      if (line.request != Request::Help) line.request = Request::Version;
    } else if (!game::set_option(arg, line.options)) {
      const std::string what =
          arg.starts_with("-") ? "unknown option" : "unexpected argument";
      line.request = Request::Refused;
      line.refusal = what + " \"" + std::string(arg) + "\" (" +
                     std::string(kWindowUsage) + ")";
      return line;
    }
  }
  return line;
}

}  // namespace app
