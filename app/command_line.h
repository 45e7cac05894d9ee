// The command line of cubenets: no options runs the program; --scale chooses
// how the page is placed, --speak says what happens aloud, and the
// program's options (--aids, --kana, --reduced-motion, --scan) what it adds,
// --record and its companions whether a class record is kept;
// --help and --version answer and end wherever they stand (--help first);
// anything else is refused, named with its invisible characters escaped.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/options.h"
#include "game/record/record_options.h"
#include "screen/page_fit.h"

namespace app {

inline constexpr std::string_view kWindowUsage =
    "usage: cubenets [--scale=crisp|fill] [--aids] [--fold-quiz] [--kana] "
    "[--lang=L] [--reduced-motion] [--scan[=SECONDS]] [--speak] "
    "[--record[=FILE]] [--record-name=NAME] [--record-clear] [--help] "
    "[--version]";
// The window's own options, for the usage lines after the program's.
inline constexpr std::string_view kWindowOptionHelp =
    "  --speak           what happens said aloud by speech-dispatcher\n";
// After the record's own options.
inline constexpr std::string_view kRecordClearHelp =
    "  --record-clear    erase the class record (FILE, or the default one;\n"
    "                    without FILE: $XDG_DATA_HOME/cubenets/record.csv)\n";

// Whether what happens is said aloud (--speak).
enum class Speaking { Off, On };

enum class Request { Run, Help, Version, Refused, ClearRecord };

struct CommandLine {
  Request request = Request::Run;
  std::string refusal;                     // one line, when refused
  std::optional<screen::Scaling> scaling;  // --scale, for the whole run
  game::Options options;                   // to run the program with
  Speaking speaking = Speaking::Off;
  record::RecordOptions record;  // --record and the rest
};

CommandLine read_command_line(std::span<const std::string_view> args);

}  // namespace app
