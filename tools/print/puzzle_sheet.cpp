// Drawing a puzzle sheet: the screen's picture on paper, twice.
#include "tools/print/puzzle_sheet.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "figures/edge_table.h"
#include "figures/markers.h"
#include "tools/print/cube_corners.h"
#include "tools/print/net_geometry.h"
#include "tools/print/sheet_texts.h"

namespace print {

namespace {

// The part of the 640 × 480 screen that the cube and the net cover.
struct ScreenBox {
  double left, top, right, bottom;
};
inline constexpr ScreenBox kFigureCrop = {
    .left = 10, .top = 40, .right = 620, .bottom = 360};

// Where the program draws its figures on the screen.
inline constexpr figures::Offset kCubeOrigin = {80, 80};
inline constexpr figures::Offset kNetOrigin = {200, 50};
inline constexpr double kNetSquarePx = 100;

// Sizes in screen pixels, so they scale with the figure.
constexpr double kMarkerRadiusPx = 6.9;  // markers 3 and 7 stand 14 px apart
constexpr double kMarkerNumberPx = 9.5;
constexpr double kNetLabelPx = 40;

constexpr double kEdgeLineMm = 0.7;
constexpr double kHiddenEdgeLineMm = 0.45;
constexpr double kNetLineMm = 0.5;
constexpr double kMarkerLineMm = 0.25;

constexpr double kAnswerBoxMm = 10;
constexpr double kAnswerBoxGapMm = 2.5;
constexpr double kAnswerRowMm = kAnswerBoxMm + 4;
constexpr double kCutsPerAnswer = 7;

// Screen pixels → page mm.
struct Figure {
  double left_mm, top_mm, mm_per_px;
  double x(double px) const {
    return left_mm + (px - kFigureCrop.left) * mm_per_px;
  }
  double y(double py) const {
    return top_mm + (py - kFigureCrop.top) * mm_per_px;
  }
};

void dashed(cairo_t* cr, double dash_mm, double gap_mm) {
  const double dashes[] = {dash_mm, gap_mm};
  cairo_set_dash(cr, dashes, 2, 0);
}

void draw_cube(const Sheet& sheet, const Figure& f) {
  cairo_t* cr = sheet.cr;
  auto at = [&](figures::Offset o) {
    return std::pair{f.x(kCubeOrigin.dx + o.dx), f.y(kCubeOrigin.dy + o.dy)};
  };
  const std::vector<figures::Offset> base = base_face_corners();
  for (std::size_t i = 0; i < base.size(); ++i) {
    const auto [x, y] = at(base[i]);
    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  use_colour(cr, kBaseFace);
  cairo_fill(cr);

  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const figures::Edge& e : figures::kEdges) {
    const bool hidden = e.hidden;
    use_colour(cr, hidden ? kFoldInk : kInk);
    cairo_set_line_width(cr, hidden ? kHiddenEdgeLineMm : kEdgeLineMm);
    if (hidden) dashed(cr, kFoldDashMm, kFoldGapMm);
    const auto [x1, y1] = at(e.from);
    const auto [x2, y2] = at(e.to);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }

  // The markers carry the edge numbers: the child circles them.
  const double radius = kMarkerRadiusPx * f.mm_per_px;
  const double number_mm = kMarkerNumberPx * f.mm_per_px;
  for (const figures::Marker& m : figures::kMarkers) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, f.x(m.x), f.y(m.y), radius, 0, 2 * std::numbers::pi);
    use_colour(cr, kPaper);
    cairo_fill_preserve(cr);
    use_colour(cr, kInk);
    cairo_set_line_width(cr, kMarkerLineMm);
    cairo_stroke(cr);
    const std::string number = std::to_string(m.edge);
    const double width = text_width(sheet, number, number_mm);
    draw_text(sheet, number, f.x(m.x) - width / 2, f.y(m.y) + number_mm * 0.36,
              number_mm);
  }
}

void draw_net(const Sheet& sheet, const Figure& f, const NetPlan& net) {
  cairo_t* cr = sheet.cr;
  auto at = [&](Point2 p) {
    return std::pair{f.x(kNetOrigin.dx + p.x * kNetSquarePx),
                     f.y(kNetOrigin.dy + p.y * kNetSquarePx)};
  };
  for (Cell square : net.shape.squares) {
    const Quad q = square_outline(square);
    for (std::size_t i = 0; i < q.size(); ++i) {
      const auto [x, y] = at(q[i]);
      i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    use_colour(cr, square == net.shape.base ? kBaseFace : kPaper);
    cairo_fill(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  auto stroke_side = [&](const SquareSide& side) {
    const auto [a, b] = side_ends(side);
    const auto [x1, y1] = at(a);
    const auto [x2, y2] = at(b);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
  };
  use_colour(cr, kInk);
  cairo_set_line_width(cr, kNetLineMm);
  for (const SquareSide& side : net.shape.outline) stroke_side(side);
  use_colour(cr, kFoldInk);
  cairo_set_line_width(cr, kFoldLineMm);
  dashed(cr, kFoldDashMm, kFoldGapMm);
  for (const SquareSide& fold : net.shape.folds) stroke_side(fold);
  cairo_set_dash(cr, nullptr, 0, 0);

  const double label_mm = kNetLabelPx * f.mm_per_px;
  draw_text(sheet, net.figure->label, f.x(net.figure->at.x),
            f.y(net.figure->at.y) + label_mm * 0.88, label_mm, kLabel);
}

// "切る辺" and seven empty boxes, centred under the figure.
void draw_answer_row(const Sheet& sheet, double centre_x, double top) {
  const double boxes_width =
      kCutsPerAnswer * kAnswerBoxMm + (kCutsPerAnswer - 1) * kAnswerBoxGapMm;
  const double label_width =
      bilingual_width(sheet, kPuzzleAnswerRow, kStepSizeMm);
  const double left =
      centre_x - (label_width + kEnglishGapMm + boxes_width) / 2;
  draw_bilingual(sheet, kPuzzleAnswerRow, left,
                 top + kAnswerBoxMm / 2 + kStepSizeMm * 0.35, kStepSizeMm);
  cairo_t* cr = sheet.cr;
  use_colour(cr, kInk);
  cairo_set_line_width(cr, kMarkerLineMm);
  double x = left + label_width + kEnglishGapMm;
  for (int i = 0; i < kCutsPerAnswer; ++i) {
    cairo_rectangle(cr, x, top, kAnswerBoxMm, kAnswerBoxMm);
    x += kAnswerBoxMm + kAnswerBoxGapMm;
  }
  cairo_stroke(cr);
}

}  // namespace

void draw_puzzle_sheet(const Sheet& sheet, PageSize page,
                       std::span<const NetPlan> nets) {
  const double content_top =
      draw_heading(sheet, kMarginMm, kPuzzleTitle, kPuzzleSteps);
  const double block_height =
      (page.height_mm - kMarginMm - content_top) / kPuzzlesPerSheet;
  const double crop_width = kFigureCrop.right - kFigureCrop.left;
  const double crop_height = kFigureCrop.bottom - kFigureCrop.top;
  const double width = sheet.right_mm - sheet.left_mm;
  const double mm_per_px =
      std::min(width / crop_width, (block_height - kAnswerRowMm) / crop_height);
  const double figure_left =
      sheet.left_mm + (width - crop_width * mm_per_px) / 2;
  const double centre_x = sheet.left_mm + width / 2;

  double top = content_top;
  for (const NetPlan& net : nets) {
    const Figure figure{figure_left, top, mm_per_px};
    draw_net(sheet, figure, net);
    draw_cube(sheet, figure);
    draw_answer_row(sheet, centre_x, top + crop_height * mm_per_px);
    top += block_height;
  }
}

}  // namespace print
