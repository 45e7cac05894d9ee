// The command line of cubenets-print.
//
//   cubenets-print [--paper a4|letter] [--square-mm N] [OUTPUT.pdf]
//   cubenets-print --help | --version
//
// OUTPUT defaults to cubenets-worksheets.pdf in the current directory.
// Options may also be written --paper=letter; "--" ends the options.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/print/paper.h"

namespace print {

inline constexpr double kDefaultSquareMm = 40.0;
inline constexpr std::string_view kDefaultOutput = "cubenets-worksheets.pdf";

struct Options {
  Paper paper = kDefaultPaper;
  double square_mm = kDefaultSquareMm;
  std::string output{kDefaultOutput};
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // one line; empty when the command line is good
};

ParsedOptions parse_options(std::span<const std::string_view> args);

inline constexpr std::string_view kUsage =
    "usage: cubenets-print [--paper a4|letter] [--square-mm N] [OUTPUT.pdf]\n"
    "Writes printable worksheets of the eleven cube nets as a PDF: cut-out\n"
    "sheets at real size (squares of N mm, 40 by default), puzzle sheets and\n"
    "the answers. OUTPUT defaults to cubenets-worksheets.pdf; when it is a\n"
    "symbolic link, the file it points to is written and the link stays.\n"
    "--help prints this, --version the version.\n";

}  // namespace print
