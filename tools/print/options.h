// The command line of cubenets-print.
//
//   cubenets-print [--paper a4|letter|b4|b5] [--square-mm N] [--nets LIST]
//                  [--answers-only | --no-answers] [--lang ja|en]
//                  [--no-english] [OUTPUT.pdf]
//   cubenets-print --class [--paper P] [--output OUT.pdf] RECORD.csv...
//   cubenets-print --card [--output OUT.pdf] RECORD.csv...
//   cubenets-print --help | --version   (either wins wherever it stands)
//
// OUTPUT defaults to cubenets-worksheets.pdf in the current directory.
// --class writes the class table (cubenets-class.pdf, and the same table as
// CSV beside it: OUT.pdf's name with .csv); --card the children's cards
// (cubenets-cards.pdf).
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

// What the PDF is.
enum class Document {
  Worksheets,  // without --class or --card
  ClassTable,  // --class: the teacher's table from the children's records
  Cards,       // --card: one card per child, four to a page
};

inline constexpr std::string_view kDefaultClassOutput = "cubenets-class.pdf";
inline constexpr std::string_view kDefaultCardOutput = "cubenets-cards.pdf";

// The class table's CSV, beside its PDF: the PDF's name with ".pdf"
// replaced (or added to) by ".csv".
std::string csv_beside(const std::string& pdf);

struct Options {
  Document document = Document::Worksheets;
  std::vector<std::string> records;  // --class and --card: the files read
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
    "the file it points to is written and the link stays.\n"
    "\n"
    "       cubenets-print --class [--paper P] [--output OUT.pdf] "
    "RECORD.csv...\n"
    "       cubenets-print --card [--output OUT.pdf] RECORD.csv...\n"
    "  --class          the class table from the children's records: one row\n"
    "                   per child, per net the star, the tries and the best\n"
    "                   seconds, and the class's most common wrong answer;\n"
    "                   A4 landscape (or --paper), and the same table as CSV\n"
    "                   beside the PDF (OUT.csv)\n"
    "  --card           a card for each child (A6, four to an A4 page): name,\n"
    "                   date, the nets solved and the total\n"
    "  --output FILE    the PDF to write (default cubenets-class.pdf or\n"
    "                   cubenets-cards.pdf)\n"
    "A record that is not one, or a line that cannot be read, is told in one\n"
    "line naming the file and the line, and the rest is read.\n";

}  // namespace print
