// The command line of cubenets-replay: the program's options and one
// script; --help and --version answer wherever they stand.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/options.h"
#include "game/record/record_options.h"

namespace replay {

inline constexpr std::string_view kUsage =
    "usage: cubenets-replay SCRIPT\n"
    "       cubenets-replay [--aids] [--fold-quiz] [--kana] [--lang=L]\n"
    "                       [--reduced-motion] [--scan[=SECONDS]]\n"
    "                       [--check-texts] [--record=FILE "
    "[--record-name=NAME]]\n"
    "                       SCRIPT\n"
    "Runs the program without a window, fed by the lines of SCRIPT\n"
    "(click, press, release, move, wait, key, page, png, page-after,\n"
    "png-after, vars, close); see docs/replay.md. --version prints the\n"
    "version. --check-texts fails, naming each, when a text was drawn\n"
    "outside every box the page has for texts or with a letter that has no\n"
    "glyph. --record=FILE appends the class record of the run to FILE, its\n"
    "times on the script's clock from 2000-01-01T00:00:00Z, and\n"
    "--record-name=NAME puts NAME in its every line (docs/record.md). The\n"
    "other options are the program's:\n";

// Whether the texts drawn are checked against their boxes and glyphs.
enum class TextCheck { Off, On };

enum class Request { Run, Help, Version, Refused };

struct CommandLine {
  Request request = Request::Run;
  std::string refusal;  // what stderr shows when refused, ending in '\n'
  game::Options options;
  TextCheck text_check = TextCheck::Off;
  record::RecordOptions record;  // --record=FILE, --record-name=NAME
  std::string script;            // when run
};

// --help (or -h) anywhere is the help, else --version anywhere the version;
// otherwise an unknown option is refused in one line, and anything but one
// script shows the usage. A script whose name starts with "-" is given as
// ./-name.
CommandLine read_command_line(std::span<const std::string_view> args);

}  // namespace replay
