// The command line of cubenets-print.
//
//   cubenets-print [--paper a4|letter|b4|b5] [--square-mm N] [--nets LIST]
//                  [--answers-only | --no-answers] [--lang ja|en]
//                  [--no-english] [OUTPUT.pdf]
//   cubenets-print --help | --version   (either wins wherever it stands)
//
// OUTPUT defaults to cubenets-worksheets.pdf in the current directory.
// Options may also be written --paper=letter; "--" ends the options.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/print/paper.h"

namespace print {

// Without --square-mm: this, or the largest whole mm that fits the paper.
inline constexpr double kDefaultSquareMm = 40.0;
inline constexpr std::string_view kDefaultOutput = "cubenets-worksheets.pdf";
inline constexpr int kNetCount = 11;

// Which pages the PDF holds.
enum class Contents {
  SheetsAndAnswers,  // cut-out and puzzle sheets, then the answer page
  SheetsOnly,        // --no-answers: the children's file
  AnswersOnly,       // --answers-only: the teacher's page
};

// The sheets' languages: the Japanese with the English beside it, or one
// of them alone.
enum class Languages {
  Both,          // without --lang
  JapaneseOnly,  // --lang ja, or --no-english
  EnglishOnly,   // --lang en
};

// The names --lang takes, for its refusal.
inline constexpr std::string_view kLanguageNames = "ja, en";

struct Options {
  Paper paper = kDefaultPaper;
  std::optional<double> square_mm;  // empty when not given
  std::vector<int> nets;            // net numbers, in the order given
  Contents contents = Contents::SheetsAndAnswers;
  Languages languages = Languages::Both;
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
    "usage: cubenets-print [--paper a4|letter|b4|b5] [--square-mm N]\n"
    "                      [--nets LIST] [--answers-only | --no-answers]\n"
    "                      [--lang ja|en] [--no-english] [OUTPUT.pdf]\n"
    "Writes printable worksheets of the eleven cube nets as a PDF: cut-out\n"
    "sheets at real size, puzzle sheets and the answers.\n"
    "  --paper P        paper size (default a4; b4 and b5 are the JIS sizes)\n"
    "  --square-mm N    side of a cut-out square in mm, at least 25 (default\n"
    "                   40, or the largest that fits the paper)\n"
    "  --nets LIST      only these nets, for example 2,5,7 (default all 11)\n"
    "  --answers-only   only the answer page, for the teacher\n"
    "  --no-answers     leave the answer page out\n"
    "  --lang L         the sheets in one language: ja (Japanese only) or en\n"
    "                   (English only); without it, English beside Japanese\n"
    "  --no-english     the same as --lang ja\n"
    "  --help, --version  this text, or the version\n"
    "OUTPUT defaults to cubenets-worksheets.pdf; when it is a symbolic link,\n"
    "the file it points to is written and the link stays.\n";

}  // namespace print
