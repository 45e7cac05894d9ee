// Every heading and step fits the narrowest paper's printable width, the
// English on a line of its own where it does not fit beside.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/print/japanese_font.h"
#include "tools/print/paper.h"
#include "tools/print/sheet_style.h"
#include "tools/print/sheet_text.h"
#include "tools/print/sheet_texts.h"

namespace {

// Finds the font and the narrowest paper before each test; the tests then take their sheets from
// sheet(), which differ only in how the English is placed.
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

  // The sheet is made with a plain pointer to the font, which font_ keeps alive for the length of
  // the test.
  print::Sheet sheet(print::English english) const {
    return measure_.sheet({font_.get(), english}, narrowest_);
  }

  print::FontFace font_;
  print::TextMeasure measure_;
  // Larger than any paper, so that the first width in the list replaces it.
  double narrowest_ = 1e9;
};

// Japanese and English are measured each on its own against the full width; whether both fit side
// by side is not asked here.
TEST_F(PrintTexts, EveryLineFitsTheNarrowestPaper) {
  const print::Sheet s = sheet(print::English::Beside);
  const double width = s.right_mm - s.left_mm;
  struct Line {
    print::Bilingual text;
    double size_mm;
  };
  // Every text goes with the size it is measured at: headings at the title size, the row and
  // column labels at that of the steps.
  std::vector<Line> lines = {{print::kCutoutTitle, print::kTitleSizeMm},
                             {print::kPuzzleTitle, print::kTitleSizeMm},
                             {print::kAnswerTitle, print::kTitleSizeMm},
                             {print::kPuzzleAnswerRow, print::kStepSizeMm},
                             {print::kAnswerNetColumn, print::kStepSizeMm},
                             {print::kAnswerCutsColumn, print::kStepSizeMm}};
  // The lists are viewed as spans because the loop needs one common type for them.
  for (const auto& steps :
       {std::span<const print::Bilingual>(print::kCutoutSteps),
        std::span<const print::Bilingual>(print::kPuzzleSteps),
        std::span<const print::Bilingual>(print::kAnswerNotes)})
    for (const print::Bilingual& step : steps)
      lines.push_back({step, print::kStepSizeMm});
  for (const Line& line : lines) {
    const double japanese =
        print::text_width(s, line.text.japanese, line.size_mm);
    // English is set smaller, at kEnglishShare of the Japanese size, and has to be measured at
    // that size.
    const double english = print::text_width(
        s, line.text.english, line.size_mm * print::kEnglishShare);
    // The lower bound catches text that was not really measured: a width of 0 would pass the upper
    // bound unnoticed.
    EXPECT_GT(japanese, 2.0) << line.text.english;
    EXPECT_LE(japanese, width) << line.text.english;
    EXPECT_GT(english, 2.0) << line.text.english;
    EXPECT_LE(english, width) << line.text.english;
  }
}

// The cut-out title leaves room for the widest net label at its right.
TEST_F(PrintTexts, TheCutOutTitleAndTheNetsLabelShareTheLine) {
  // Without English, since only the Japanese title and the label are added up. The label has two
  // digits, as the highest net number does.
  const print::Sheet s = sheet(print::English::LeftOut);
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
  // The same heading is laid out twice on the same paper, so the difference in height comes from
  // the English alone.
  const double with =
      print::heading_height_mm(sheet(print::English::Beside), heading);
  const double without =
      print::heading_height_mm(sheet(print::English::LeftOut), heading);
  // Some English must need a line of its own on the narrowest paper, or the two heights would be
  // equal.
  EXPECT_GT(with, without);
  const double english_line = print::kStepSizeMm * print::kEnglishShare;
  // Allows fewer than three English line heights for each step and for the title: with four steps,
  // the growth must stay under 15.
  EXPECT_LT(with - without,
            (print::kPuzzleSteps.size() + 1) * 3 * english_line);
}

}  // namespace
