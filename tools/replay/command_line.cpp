// Reading the command line of cubenets-replay.
#include "tools/replay/command_line.h"

#include <algorithm>
#include <vector>

#include "screen/visible_text.h"

namespace replay {

namespace {

// Sorts the arguments into a CommandLine and leaves printing and opening files to the caller. Help
// and version are looked for across all arguments first, so they win even beside an unknown
// option; then each argument is taken as a script or offered to the option setters, and rules
// about the whole line come last.
bool is_help(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// A lone "-" is too short to be an option and counts as a script name.
bool is_option(std::string_view arg) {
  return arg.size() > 1 && arg.starts_with("-");
}

CommandLine refused(std::string text) {
  CommandLine line;
  line.request = Request::Refused;
  line.refusal = std::move(text);
  return line;
}

}  // namespace

CommandLine read_command_line(std::span<const std::string_view> args) {
  CommandLine line;
  if (std::ranges::any_of(args, is_help)) {
    line.request = Request::Help;
    return line;
  }
  if (std::ranges::find(args, "--version") != args.end()) {
    line.request = Request::Version;
    return line;
  }
  std::vector<std::string_view> scripts;
  for (std::string_view arg : args) {
    if (!is_option(arg)) {
      scripts.push_back(arg);
    } else if (arg == "--check-texts") {
      line.text_check = TextCheck::On;
    } else if ((arg == "--record" || arg == "--record-clear" ||
                !record::set_record_option(arg, line.record)) &&
               !game::set_option(arg, line.options)) {
      // Reached when no setter took the option; bare --record and --record-clear are offered to
      // game::set_option alone.
      return refused(
          "cubenets-replay: unknown option \"" + screen::visible_text(arg) +
          "\" (usage: cubenets-replay [--aids] [--fold-quiz] [--kana] "
          "[--lang=L] [--reduced-motion] [--scan[=SECONDS]] [--check-texts] "
          "[--record=FILE [--record-name=NAME]] SCRIPT)\n");
    }
  }
  // Checked after the loop, so the two options may come in either order.
  if (line.record.named && line.record.file.empty())
    return refused("cubenets-replay: --record-name needs --record=FILE\n");
  if (scripts.size() != 1)
    return refused(std::string(kUsage) + std::string(game::kOptionHelp));
  line.script = std::string(scripts.front());
  return line;
}

}  // namespace replay
