// Drawing the answer sheet as a table: net label, then four cut lists in
// two lines of two.
#include "tools/print/answer_sheet.h"

#include <algorithm>

#include "tools/print/accepted_cuts.h"
#include "tools/print/sheet_texts.h"

namespace print {

namespace {

// Draws the heading, the column titles and then one ruled row per requested net, working down the
// page from the height the part above returned. The cuts come from accepted_cuts(), which covers
// every net, while `nets` holds just the ones asked for, so cuts are looked up by net number and
// not by position in the list.
constexpr double kLineMm = 6.5;
constexpr double kRowPadMm = 2.5;
constexpr double kCutsSizeMm = 4.0;
constexpr double kNetColumnMm = 28;
constexpr double kRuleMm = 0.2;
constexpr int kCutsPerLine = 2;

}  // namespace

void draw_answer_sheet(const Sheet& sheet, const std::vector<NetPlan>& nets) {
  cairo_t* cr = sheet.cr;
  const double top = draw_heading(sheet, kMarginMm,
                                  {.title = kAnswerTitle,
                                   .steps = kAnswerNotes,
                                   .name_line = false,
                                   .label = {}});
  const double left = sheet.left_mm;
  const double cuts_left = left + kNetColumnMm;
  const double column_width = (sheet.right_mm - cuts_left) / kCutsPerLine;

  // Text is placed by its baseline, so one text size is added to make room for the letters above
  // it.
  double baseline = top + kStepSizeMm;
  const double after_header = std::max(
      set_bilingual(sheet, kAnswerNetColumn, left, baseline, kStepSizeMm,
                    cuts_left - kEnglishGapMm, Pass::Draw),
      set_bilingual(sheet, kAnswerCutsColumn, cuts_left, baseline, kStepSizeMm,
                    sheet.right_mm, Pass::Draw));

  const auto cuts = accepted_cuts();
  double row_top = after_header - kStepSizeMm;
  for (const NetPlan& net : nets) {
    use_colour(cr, kQuietInk);
    cairo_set_line_width(cr, kRuleMm);
    cairo_move_to(cr, left, row_top);
    cairo_line_to(cr, sheet.right_mm, row_top);
    cairo_stroke(cr);
    baseline = row_top + kRowPadMm + kCutsSizeMm;
    draw_text(sheet, net.figure->label, left, baseline, kStepSizeMm, kLabel);
    // j runs across, then down: j = 2 gives column 0 of the second line, 6.5 mm lower. at() throws
    // if the net number has no row.
    for (int j = 0; j < kPatternsPerNet; ++j)
      draw_text(sheet, listed(cuts.at(net.number - 1)[j]),
                cuts_left + (j % kCutsPerLine) * column_width,
                baseline + (j / kCutsPerLine) * kLineMm, kCutsSizeMm);
    // Two lines of 6.5 mm and 2.5 mm of padding make each row 15.5 mm high.
    row_top += kLineMm * (kPatternsPerNet / kCutsPerLine) + kRowPadMm;
  }
}

}  // namespace print
