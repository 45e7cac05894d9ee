// Laying the class table out: the heading row of nets on every page, then
// the children's rows.
#include "tools/print/class_sheet.h"

#include <algorithm>
#include <string_view>

#include "tools/print/net_picture.h"
#include "tools/print/pdf_page.h"

namespace print {

namespace {

// Lays the class table out over as many pages as its rows need. draw_class_table works out how
// many rows fit under the heading, then for each page draws the heading and that page's slice of
// children. draw_heading_rows returns where the rows begin, and draw_child_row is called at steps
// of kRowMm from there. Heading and rows both take their x positions from columns_of, which keeps
// the columns aligned.
constexpr std::string_view kTitle = "クラスの きろく";
constexpr std::string_view kNameHeading = "なまえ";
constexpr std::string_view kSolvedHeading = "できた";
constexpr std::string_view kWrongHeading = "いちばん 多い まちがい";
constexpr std::string_view kTries = "回";
constexpr std::string_view kSeconds = "秒";
constexpr std::string_view kStar = "★";

constexpr double kNameColumnMm = 34;
constexpr double kSolvedColumnMm = 14;
constexpr double kPictureMm = 14;  // the nets' pictures' box height
constexpr double kPictureSquareMm = 3.6;
constexpr double kSmallSizeMm = 3.0;  // reasons, tries, seconds
constexpr double kCellSizeMm = 3.6;
constexpr double kNameSizeMm = 4.2;
constexpr double kRowMm = 10;
constexpr double kRuleMm = 0.2;
constexpr double kPadMm = 1.2;
// The heading reserves this many reason lines on every page, used or not, so its height does not
// depend on the data.
constexpr int kReasonLines = 3;

struct Columns {
  double left, net_left, net_width, solved_left, right;
};

// The name column is fixed at the left and the solved column at the right; the nets share what is
// left equally. A span of 268 mm leaves 268 - 34 - 14 = 220 mm, or 20 mm for each of eleven nets.
Columns columns_of(const Sheet& sheet) {
  const double net_left = sheet.left_mm + kNameColumnMm;
  const double solved_left = sheet.right_mm - kSolvedColumnMm;
  return {sheet.left_mm, net_left,
          (solved_left - net_left) / record::kTableNets, solved_left,
          sheet.right_mm};
}

void rule(cairo_t* cr, double left, double right, double y) {
  use_colour(cr, kQuietInk);
  cairo_set_line_width(cr, kRuleMm);
  cairo_move_to(cr, left, y);
  cairo_line_to(cr, right, y);
  cairo_stroke(cr);
}

// The reason's words, a line for each space-separated part, as many parts
// to a line as fit.
std::vector<std::string> reason_lines(const Sheet& sheet,
                                      std::string_view words, double width_mm) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Greedy packing: a part joins the last line if the joined text still fits, otherwise it starts
  // a new one. A part too wide on its own still gets its line, and the caller shrinks it with
  // fitted_text. Empty words give no lines.
  while (start < words.size()) {
    // For the last part find returns npos, which min turns into the end of the text; start then
    // passes the end and the loop stops.
    const std::size_t space = std::min(words.find(' ', start), words.size());
    const std::string part(words.substr(start, space - start));
    if (!lines.empty() &&
        text_width(sheet, lines.back() + " " + part, kSmallSizeMm) <= width_mm)
      lines.back() += " " + part;
    else
      lines.push_back(part);
    start = space + 1;
  }
  return lines;
}

// Text at a size that fits `width_mm`, at most `size_mm`.
void fitted_text(const Sheet& sheet, std::string_view text, double x,
                 double baseline, double size_mm, double width_mm) {
  const double width = text_width(sheet, text, size_mm);
  // Scales by the ratio of widths, taking width to grow in step with size: 40 mm of text at size 3
  // in 30 mm of room is drawn at 2.25. Narrower text is never enlarged, and empty text never
  // reaches the division.
  const double size = width > width_mm ? size_mm * width_mm / width : size_mm;
  draw_text(sheet, text, x, baseline, size);
}

// The heading: title, then per net its picture, number and most common
// wrong answer. Returns where the rows begin.
double draw_heading_rows(const Sheet& sheet, const std::vector<NetPlan>& nets,
                         const record::ClassTable& table, int page, int pages) {
  const Columns c = columns_of(sheet);
  double y = kMarginMm + kTitleSizeMm;
  draw_text(sheet, kTitle, c.left, y, kTitleSizeMm);
  const std::string count = std::to_string(table.rows.size()) + " 人  " +
                            std::to_string(page) + "/" + std::to_string(pages);
  draw_text(sheet, count, c.right - text_width(sheet, count, kStepSizeMm), y,
            kStepSizeMm, kQuietInk);
  y += kPadMm * 3;
  rule(sheet.cr, c.left, c.right, y);
  // The heading's vertical positions below the title are measured from this rule, so the parts of
  // the different columns stay level.
  const double top = y;
  for (int n = 0; n < record::kTableNets; ++n) {
    const double x = c.net_left + n * c.net_width;
    draw_net_picture(sheet.cr, nets.at(n).shape, {x + kPadMm, top + kPadMm},
                     c.net_width - 2 * kPadMm, kPictureMm, kPictureSquareMm);
    const std::string label = "No." + std::to_string(n + 1);
    draw_text(sheet, label, x + kPadMm,
              top + kPictureMm + 2 * kPadMm + kCellSizeMm, kCellSizeMm, kLabel);
    const auto lines =
        reason_lines(sheet, record::verdict_words(table.most_wrong.at(n)),
                     c.net_width - 2 * kPadMm);
    double baseline = top + kPictureMm + 3 * kPadMm + kCellSizeMm;
    // Lines past kReasonLines are dropped, since they would run through the rule under the
    // heading.
    for (std::size_t i = 0; i < lines.size() && i < kReasonLines; ++i) {
      baseline += kSmallSizeMm * kLineGapShare * 0.8;
      fitted_text(sheet, lines[i], x + kPadMm, baseline, kSmallSizeMm,
                  c.net_width - 2 * kPadMm);
    }
  }
  // Equals the baseline the net columns start their reasons from, so the row's own heading stands
  // level with the first reason line.
  const double reasons_top = top + kPictureMm + 3 * kPadMm + kCellSizeMm;
  draw_text(sheet, kNameHeading, c.left, top + kPictureMm + kCellSizeMm,
            kCellSizeMm);
  fitted_text(sheet, kWrongHeading, c.left,
              reasons_top + kSmallSizeMm * kLineGapShare * 0.8, kSmallSizeMm,
              kNameColumnMm - kPadMm);
  draw_text(sheet, kSolvedHeading, c.solved_left + kPadMm,
            top + kPictureMm + kCellSizeMm, kCellSizeMm);
  // Uses kReasonLines, not the lines drawn. draw_class_table adds up the same heights in
  // heading_mm to count the rows per page, so a change here must be made there too.
  const double bottom =
      reasons_top + kReasonLines * kSmallSizeMm * kLineGapShare * 0.8 + kPadMm;
  rule(sheet.cr, c.left, c.right, bottom);
  return bottom;
}

void draw_child_row(const Sheet& sheet, const record::ChildRow& row,
                    double top) {
  const Columns c = columns_of(sheet);
  fitted_text(sheet, row.name, c.left, top + kRowMm / 2 + kNameSizeMm / 3,
              kNameSizeMm, kNameColumnMm - 2 * kPadMm);
  for (int n = 0; n < record::kTableNets; ++n) {
    const record::NetResult& net = row.nets.at(n);
    const double x = c.net_left + n * c.net_width + kPadMm;
    // Baseline of the cell's upper line, with star and time; the tries go one line below it.
    const double first = top + kPadMm + kCellSizeMm;
    if (net.solved) draw_text(sheet, kStar, x, first, kCellSizeMm, kLabel);
    // Tests whether a time exists, not its value, so a best time of 0 seconds would still be
    // printed. The time keeps its place to the right of the star's even when no star is drawn.
    if (net.best_seconds)
      draw_text(sheet,
                std::to_string(*net.best_seconds) + std::string(kSeconds),
                x + kCellSizeMm * 1.4, first, kSmallSizeMm);
    if (net.tries > 0)
      draw_text(sheet, std::to_string(net.tries) + std::string(kTries), x,
                first + kSmallSizeMm * kLineGapShare, kSmallSizeMm, kQuietInk);
  }
  draw_text(sheet, std::to_string(row.solved), c.solved_left + kPadMm,
            top + kRowMm / 2 + kNameSizeMm / 3, kNameSizeMm);
  rule(sheet.cr, c.left, c.right, top + kRowMm);
}

}  // namespace

PageSize class_page(const Paper& paper) {
  return page_size(paper, Orientation::Landscape);
}

void draw_class_table(cairo_surface_t* pdf, const Typeface& type,
                      const std::vector<NetPlan>& nets,
                      const record::ClassTable& table, const Paper& paper,
                      const std::string& date) {
  set_pdf_metadata(pdf, std::string(kTitle), date);
  const PageSize size = class_page(paper);
  // Every page has the heading; the rows that fit under it.
  const double heading_mm =
      kMarginMm + kTitleSizeMm + 3 * kPadMm + kPictureMm + 3 * kPadMm +
      kCellSizeMm + kReasonLines * kSmallSizeMm * kLineGapShare * 0.8 + kPadMm;
  // The cast rounds down to whole rows: 96 mm of room holds 9. At least one row is taken even on a
  // very short page, which also keeps the division for the page count from being by zero.
  const int per_page = std::max(
      1, static_cast<int>((size.height_mm - kMarginMm - heading_mm) / kRowMm));
  const int rows = static_cast<int>(table.rows.size());
  // Rounds up: 20 rows at 9 a page give (20 + 8) / 9 = 3 pages, the last with 2 rows. A class
  // without rows still gets one page with the heading.
  const int pages = std::max(1, (rows + per_page - 1) / per_page);
  for (int page = 0; page < pages; ++page)
    pdf_page(pdf, type, size, [&](const Sheet& sheet) {
      double top = draw_heading_rows(sheet, nets, table, page + 1, pages);
      for (int r = page * per_page; r < std::min(rows, (page + 1) * per_page);
           ++r) {
        draw_child_row(sheet, table.rows.at(r), top);
        top += kRowMm;
      }
    });
}

}  // namespace print
