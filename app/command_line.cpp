// Reading the command line of cubenets.
#include "app/command_line.h"

#include "screen/visible_text.h"

namespace app {

namespace {

// Turns the arguments into one CommandLine in two steps: a pass over them gathers settings and
// flags, then a fixed order of precedence picks the single request. Nothing is printed or run
// here; that is left to the caller.
constexpr std::string_view kScaleOption = "--scale=";

CommandLine refused(std::string_view arg) {
  const std::string what =
      arg.starts_with("-") ? "unknown option" : "unexpected argument";
  // Starts afresh, so settings read before the refused argument are dropped.
  CommandLine line;
  line.request = Request::Refused;
  line.refusal = what + " \"" + screen::visible_text(arg) + "\" (" +
                 std::string(kWindowUsage) + ")";
  return line;
}

}  // namespace

CommandLine read_command_line(std::span<const std::string_view> args) {
  CommandLine line;
  // --help, then --version, answer wherever they stand, whatever else is
  // given beside them.
  bool help = false;
  bool version = false;
  std::optional<std::string_view> refused_arg;
  for (std::string_view arg : args) {
    // Tested ahead of the refusal check, so that "--bogus --help" still ends as Help.
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (refused_arg) {
      continue;  // the first refusal is the one named
    } else if (arg == "--speak") {
      line.speaking = Speaking::On;
    } else if (arg.starts_with(kScaleOption)) {
      // A repeated --scale replaces the earlier one; an empty result refuses the argument.
      line.scaling = screen::parse_scaling(arg.substr(kScaleOption.size()));
      if (!line.scaling) refused_arg = arg;
    } else if (!record::set_record_option(arg, line.record) &&
               !game::set_option(arg, line.options)) {
      refused_arg = arg;
    }
  }
  if (help)
    line.request = Request::Help;
  else if (version)
    line.request = Request::Version;
  else if (refused_arg)
    return refused(*refused_arg);
  else if (std::string conflict = record::record_options_conflict(line.record);
           !conflict.empty()) {
    line.request = Request::Refused;
    line.refusal = std::move(conflict);
  } else if (line.record.clear) {
    // Ranked below conflicts, so contradictory record options erase nothing.
    line.request = Request::ClearRecord;
  }
  // With no branch taken, the request is still the default, Run.
  return line;
}

}  // namespace app
