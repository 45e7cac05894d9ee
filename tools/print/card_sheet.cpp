// Laying the cards out: two by two on A4, each cut along the dashed lines
// to an A6 card.
#include "tools/print/card_sheet.h"

#include <algorithm>
#include <string_view>

#include "figures/texts.h"
#include "tools/print/net_picture.h"
#include "tools/print/pdf_page.h"

namespace print {

namespace {

// Lays out the rows of a class table as cards, two by two on a page. draw_cards steps through the
// rows a page at a time and hands pdf_page a callback that draws the cut lines, then the cards.
// draw_card moves one baseline down from the card's corner, and fits the solved nets' pictures
// between the date and a total anchored to the bottom edge.
constexpr std::string_view kTitle = "できたよカード";
constexpr std::string_view kNameLabel = "なまえ";
constexpr std::string_view kStar = "★";
// Half of kCardPage each way (210 / 2 and 297 / 2), so the cut lines cross in the middle of the
// page; these must change together with the page size.
constexpr double kCardWidthMm = 105;
constexpr double kCardHeightMm = 148.5;
constexpr double kInsetMm = 9;
constexpr double kNameSizeMm = 6;
constexpr double kDateSizeMm = 4.2;
constexpr double kThumbSizeMm = 3.4;  // the thumbnails' labels
constexpr double kTotalSizeMm = 6;
constexpr int kThumbColumns = 3;
constexpr int kThumbRows = 4;
constexpr double kThumbSquareMm = 4;
constexpr double kCutDashMm = 3;

void cut_lines(cairo_t* cr) {
  use_colour(cr, kTab);
  cairo_set_line_width(cr, kFoldLineMm);
  const double dashes[] = {kCutDashMm, kCutDashMm};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, kCardWidthMm, 0);
  cairo_line_to(cr, kCardWidthMm, kCardPage.height_mm);
  cairo_move_to(cr, 0, kCardHeightMm);
  cairo_line_to(cr, kCardPage.width_mm, kCardHeightMm);
  cairo_stroke(cr);
  // The dash pattern stays in the cairo context, so without this reset later strokes on the page
  // could come out dashed.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The count replaces the first '#' of the wording; a wording without one comes back unchanged.
std::string total_text(int solved) {
  std::string text(figures::texts::kSolvedCount.standard_utf8);
  const std::size_t hash = text.find('#');
  if (hash != std::string::npos) text.replace(hash, 1, std::to_string(solved));
  return text;
}

void draw_card(const Sheet& sheet, const std::vector<NetPlan>& nets,
               const record::ChildRow& row, Point2 corner) {
  const double left = corner.x + kInsetMm;
  const double right = corner.x + kCardWidthMm - kInsetMm;
  double y = corner.y + kInsetMm + kTitleSizeMm;
  draw_text(sheet, kTitle, left, y, kTitleSizeMm, kLabel);
  y += kNameSizeMm * kLineGapShare + kDateSizeMm;
  const double label =
      draw_text(sheet, kNameLabel, left, y, kDateSizeMm, kQuietInk);
  const double name_left = left + label + kEnglishGapMm;
  // A name too wide for the room is scaled down in proportion: 80 mm of text in 60 mm of room
  // turns 6 mm into 4.5 mm.
  const double width = text_width(sheet, row.name, kNameSizeMm);
  const double room = right - name_left;
  draw_text(sheet, row.name, name_left, y,
            width > room ? kNameSizeMm * room / width : kNameSizeMm);
  y += kDateSizeMm * kLineGapShare;
  draw_text(sheet, card_date(row.last_time), left, y, kDateSizeMm, kQuietInk);

  // The solved nets, in net order.
  const double grid_top = y + kDateSizeMm;
  const double cell_width = (right - left) / kThumbColumns;
  const double total_baseline =
      corner.y + kCardHeightMm - kInsetMm - kTotalSizeMm * 0.3;
  const double cell_height =
      (total_baseline - kTotalSizeMm * kLineGapShare - grid_top) / kThumbRows;
  // Counts solved nets only, so the pictures close up without gaps: the fifth solved net has shown
  // = 4 and goes to column 1, row 1.
  int shown = 0;
  for (int n = 0; n < record::kTableNets; ++n) {
    if (!row.nets.at(n).solved) continue;
    const double x = left + (shown % kThumbColumns) * cell_width;
    const double top = grid_top + (shown / kThumbColumns) * cell_height;
    const std::string text =
        std::string(kStar) + " No." + std::to_string(n + 1);
    draw_text(sheet, text, x, top + kThumbSizeMm, kThumbSizeMm, kLabel);
    draw_net_picture(sheet.cr, nets.at(n).shape, {x, top + kThumbSizeMm * 1.5},
                     cell_width - 2, cell_height - kThumbSizeMm * 2,
                     kThumbSquareMm);
    ++shown;
  }
  const std::string total = total_text(row.solved);
  draw_text(sheet, total, right - text_width(sheet, total, kTotalSizeMm),
            total_baseline, kTotalSizeMm);
}

}  // namespace

// Reads fixed positions, so the text must begin YYYY-MM-DD. Going through an int drops the leading
// zero: "05" becomes "5".
std::string card_date(const std::string& time) {
  if (time.size() < 10) return {};
  const auto number = [&](std::size_t from, std::size_t count) {
    return std::to_string(std::stoi(time.substr(from, count)));
  };
  return time.substr(0, 4) + "年" + number(5, 2) + "月" + number(8, 2) + "日";
}

void draw_cards(cairo_surface_t* pdf, const Typeface& type,
                const std::vector<NetPlan>& nets,
                const record::ClassTable& table, const std::string& date) {
  set_pdf_metadata(pdf, std::string(kTitle), date);
  const std::size_t count = table.rows.size();
  // An empty table still gets one page, with cut lines and no cards. Five rows give first = 0 and
  // 4, the second page holding one card.
  for (std::size_t first = 0; first < std::max<std::size_t>(count, 1);
       first += kCardsPerPage)
    pdf_page(pdf, type, kCardPage, [&](const Sheet& sheet) {
      cut_lines(sheet.cr);
      for (std::size_t i = first; i < std::min(count, first + kCardsPerPage);
           ++i) {
        const std::size_t place = i - first;
        draw_card(sheet, nets, table.rows[i],
                  {(place % 2) * kCardWidthMm, (place / 2) * kCardHeightMm});
      }
    });
}

}  // namespace print
