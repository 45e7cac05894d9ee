// Every heading and step fits the narrowest paper's printable width in every
// language: the English on a line of its own where it does not fit beside
// the Japanese, broken into lines where it stands alone; and on the sheets
// themselves every word stays inside the margins, clear of every other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/print/pdf_tools.h"
#include "tools/print/japanese_font.h"
#include "tools/print/paper.h"
#include "tools/print/sheet_style.h"
#include "tools/print/sheet_text.h"
#include "tools/print/sheet_texts.h"

namespace {

class PrintTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    font_ = print::find_japanese_font(reason);
    // Fatal, so no test goes on to measure text without a font.
    ASSERT_TRUE(font_) << reason;
    for (const print::Paper& p : print::kPapers)
      narrowest_ = std::min(narrowest_, p.width_mm);
  }

  print::Sheet sheet(print::Languages languages) const {
    return measure_.sheet({font_.get(), languages}, narrowest_);
  }

  print::FontFace font_;
  print::TextMeasure measure_;
  // Larger than any paper, so that the first width in the list replaces it.
  double narrowest_ = 1e9;
};

struct Line {
  print::Bilingual text;
  double size_mm;
};

std::vector<Line> every_line() {
  std::vector<Line> lines = {{print::kCutoutTitle, print::kTitleSizeMm},
                             {print::kPuzzleTitle, print::kTitleSizeMm},
                             {print::kAnswerTitle, print::kTitleSizeMm},
                             {print::kPuzzleAnswerRow, print::kStepSizeMm},
                             {print::kAnswerNetColumn, print::kStepSizeMm},
                             {print::kAnswerCutsColumn, print::kStepSizeMm}};
  for (const auto& steps :
       {std::span<const print::Bilingual>(print::kCutoutSteps),
        std::span<const print::Bilingual>(print::kPuzzleSteps),
        std::span<const print::Bilingual>(print::kAnswerNotes)})
    for (const print::Bilingual& step : steps)
      lines.push_back({step, print::kStepSizeMm});
  return lines;
}

TEST_F(PrintTexts, EveryLineFitsTheNarrowestPaper) {
  const print::Sheet s = sheet(print::Languages::Both);
  const double width = s.right_mm - s.left_mm;
  for (const Line& line : every_line()) {
    const double japanese =
        print::text_width(s, line.text.japanese, line.size_mm);
    const double english = print::text_width(
        s, line.text.english, line.size_mm * print::kEnglishShare);
    EXPECT_GT(japanese, 2.0) << line.text.english;
    EXPECT_LE(japanese, width) << line.text.english;
    EXPECT_GT(english, 2.0) << line.text.english;
    EXPECT_LE(english, width) << line.text.english;
  }
}

// Alone, the English is set at the Japanese's size: broken at spaces into
// lines that fit, with no word lost, and at most two lines to a text.
TEST_F(PrintTexts, EnglishAloneBreaksIntoLinesThatFit) {
  const print::Sheet s = sheet(print::Languages::EnglishOnly);
  const double width = s.right_mm - s.left_mm;
  for (const Line& line : every_line()) {
    SCOPED_TRACE(std::string(line.text.english));
    double indent = -1;
    const std::vector<std::string> lines =
        print::english_lines(s, line.text, line.size_mm, width, indent);
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), 2u);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const double room = i == 0 ? width : width - indent;
      EXPECT_LE(print::text_width(s, lines[i], line.size_mm), room) << lines[i];
      EXPECT_FALSE(lines[i].starts_with(' ') || lines[i].ends_with(' '))
          << '"' << lines[i] << '"';
      joined += (i == 0 ? "" : " ") + lines[i];
    }
    EXPECT_EQ(joined, print::text_alone(s, line.text));
    const std::string mark = line.text.english_mark.empty()
                                 ? ""
                                 : std::string(line.text.english_mark) + " ";
    EXPECT_DOUBLE_EQ(indent, print::text_width(s, mark, line.size_mm));
  }
  // A line too narrow for two words breaks at every space and keeps them.
  double indent = 0;
  const auto narrow = print::english_lines(
      s, print::kCutoutSteps[0], print::kStepSizeMm,
      print::text_width(s, "1. along", print::kStepSizeMm), indent);
  EXPECT_EQ(narrow, (std::vector<std::string>{"1. Cut", "along", "the", "thick",
                                              "solid", "lines."}));
}

// Each heading in each language has a line for each step; the English alone
// takes no fewer lines than the Japanese.
TEST_F(PrintTexts, EveryLanguagesHeadingHasItsLines) {
  for (const print::Heading& heading :
       {print::Heading{.title = print::kPuzzleTitle,
       .steps = print::kPuzzleSteps,
       .name_line = true,
       .label = {}},
        print::Heading{.title = print::kCutoutTitle,
        .steps = print::kCutoutSteps,
        .name_line = true,
        .label = "No.11"},
        print::Heading{.title = print::kAnswerTitle,
        .steps = print::kAnswerNotes,
        .name_line = false,
        .label = {}}}) {
    SCOPED_TRACE(std::string(heading.title.english));
    const double japanese = print::heading_height_mm(
        sheet(print::Languages::JapaneseOnly), heading);
    const double english =
        print::heading_height_mm(sheet(print::Languages::EnglishOnly), heading);
    const double step_lines = static_cast<double>(heading.steps.size()) *
                              print::kStepSizeMm * print::kLineGapShare;
    EXPECT_GT(japanese, step_lines);
    EXPECT_GE(english, japanese);
  }
}

// The cut-out title leaves room for the widest net label at its right.
TEST_F(PrintTexts, TheCutOutTitleAndTheNetsLabelShareTheLine) {
  const print::Sheet s = sheet(print::Languages::JapaneseOnly);
  const double title =
      print::text_width(s, print::kCutoutTitle.japanese, print::kTitleSizeMm);
  const double label = print::text_width(s, "No.11", 9.0);
  EXPECT_LE(title + 6.0 + label, s.right_mm - s.left_mm);
}

// The heading grows by the English lines it needs, and no more.
TEST_F(PrintTexts, EnglishUnderTheJapaneseOnlyWhereItDoesNotFitBeside) {
  const print::Heading heading{.title = print::kPuzzleTitle,
                               .steps = print::kPuzzleSteps,
                               .name_line = true,
                               .label = {}};
  const double with =
      print::heading_height_mm(sheet(print::Languages::Both), heading);
  const double without =
      print::heading_height_mm(sheet(print::Languages::JapaneseOnly), heading);
  EXPECT_GT(with, without);
  const double english_line = print::kStepSizeMm * print::kEnglishShare;
  EXPECT_LT(with - without,
            (print::kPuzzleSteps.size() + 1) * 3 * english_line);
}

// On the narrowest paper and on Letter, in every language, every word of
// every sheet lies inside the margins and overlaps no other word.
class PrintWordsInPlace
    : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(PrintWordsInPlace, EveryWordInsideTheMarginsAndClearOfTheOthers) {
  ASSERT_FALSE(print_test::pdftotext_tool().empty())
      << "pdftotext (poppler-utils) is needed";
  std::string error;
  const std::string pdf = print_test::worksheets_pdf(GetParam(), error);
  ASSERT_FALSE(pdf.empty()) << error;
  const int pages = print_test::page_count(pdf);
  ASSERT_EQ(pages, 18);
  const double pt_per_mm = 72 / 25.4;
  const double margin = print::kMarginMm * pt_per_mm - 0.5;
  for (int n = 1; n <= pages; ++n) {
    SCOPED_TRACE("page " + std::to_string(n));
    const auto words = print_test::words_on(pdf, n);
    ASSERT_GT(words.size(), 10u);
    const print_test::PageBox box = print_test::page_box(pdf, n);
    ASSERT_GT(box.width, 0);
    for (std::size_t i = 0; i < words.size(); ++i) {
      const auto& a = words[i];
      EXPECT_GE(a.left, margin) << a.text;
      EXPECT_GE(a.top, margin) << a.text;
      EXPECT_LE(a.right, box.width - margin) << a.text;
      EXPECT_LE(a.bottom, box.height - margin) << a.text;
      for (std::size_t j = i + 1; j < words.size(); ++j) {
        const auto& b = words[j];
        const double across =
            std::min(a.right, b.right) - std::max(a.left, b.left);
        const double down =
            std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
        EXPECT_FALSE(across > 0.3 && down > 0.3)
            << '"' << a.text << "\" and \"" << b.text << '"';
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PrintWordsInPlace,
    ::testing::Values(std::vector<std::string>{"--paper", "b5"},
                      std::vector<std::string>{"--paper", "b5", "--lang=ja"},
                      std::vector<std::string>{"--paper", "b5", "--lang=en"},
                      std::vector<std::string>{"--paper", "letter"},
                      std::vector<std::string>{"--paper", "letter",
                                               "--lang=en"}),
    [](const ::testing::TestParamInfo<std::vector<std::string>>& info) {
      std::string name = info.param[1];
      name += info.param.size() > 2 ? "_" + info.param[2].substr(7) : "_both";
      return name;
    });

}  // namespace
