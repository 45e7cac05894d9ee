// Reading the command line of cubenets.
#include "app/command_line.h"

namespace app {

namespace {

constexpr std::string_view kScaleOption = "--scale=";

CommandLine refused(std::string_view arg) {
  const std::string what =
      arg.starts_with("-") ? "unknown option" : "unexpected argument";
  CommandLine line;
  line.request = Request::Refused;
  line.refusal = what + " \"" + std::string(arg) + "\" (" +
                 std::string(kWindowUsage) + ")";
  return line;
}

}  // namespace

CommandLine read_command_line(std::span<const std::string_view> args) {
  CommandLine line;
  for (std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") {
      line.request = Request::Help;
    } else if (arg == "--version") {
      if (line.request != Request::Help) line.request = Request::Version;
    } else if (arg == "--speak") {
      line.speaking = Speaking::On;
    } else if (arg.starts_with(kScaleOption)) {
      line.scaling = screen::parse_scaling(arg.substr(kScaleOption.size()));
      if (!line.scaling) return refused(arg);
    } else if (!game::set_option(arg, line.options)) {
      return refused(arg);
    }
  }
  return line;
}

}  // namespace app
