// Every heading and step fits the narrowest paper's printable width.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/print/japanese_font.h"
#include "tools/print/paper.h"
#include "tools/print/sheet_style.h"
#include "tools/print/sheet_text.h"
#include "tools/print/sheet_texts.h"

namespace {

TEST(PrintTexts, EveryLineFitsTheNarrowestPaper) {
  std::string reason;
  const print::FontFace font = print::find_japanese_font(reason);
  ASSERT_TRUE(font) << reason;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(surface);
  // Measured as on the PDF: unhinted, not rounded to this surface's pixels.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  double narrowest = 1e9;
  for (const print::Paper& p : print::kPapers)
    narrowest = std::min(narrowest, p.width_mm - 2 * print::kMarginMm);
  const print::Sheet sheet{
      .cr = cr, .font = font.get(), .left_mm = 0, .right_mm = narrowest};

  struct Line {
    print::Bilingual text;
    double size_mm;
  };
  std::vector<Line> lines = {{print::kCutoutTitle, print::kTitleSizeMm},
                             {print::kPuzzleTitle, print::kTitleSizeMm},
                             {print::kAnswerTitle, print::kTitleSizeMm}};
  for (const auto& steps :
       {std::span<const print::Bilingual>(print::kCutoutSteps),
        std::span<const print::Bilingual>(print::kPuzzleSteps),
        std::span<const print::Bilingual>(print::kAnswerNotes)})
    for (const print::Bilingual& step : steps)
      lines.push_back({step, print::kStepSizeMm});
  for (const Line& line : lines) {
    const double width = print::bilingual_width(sheet, line.text, line.size_mm);
    EXPECT_GT(width, 10.0) << line.text.english;
    EXPECT_LE(width, narrowest) << line.text.english;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace
