// Drawing a puzzle sheet: two blocks of cube, net and answer boxes.
//
// Each block has the cube at the left, as large as a good share of the
// width allows, and at the right the net's number, the net (at its own
// scale) and the boxes for the answer.
#include "tools/print/puzzle_sheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "figures/edge_table.h"
#include "figures/markers.h"
#include "tools/print/base_face.h"
#include "tools/print/folding_names.h"
#include "tools/print/net_geometry.h"
#include "tools/print/sheet_texts.h"

namespace print {

namespace {

// The cube figure's box in its own pixels (offsets from its origin): its
// corners and the markers on its outer edges lie on this box.
constexpr double kCubeLeftPx = -50, kCubeTopPx = 0, kCubeSidePx = 150;

constexpr double kCubeShare = 0.45;  // of the width, circles included
constexpr double kColumnGapMm = 6;
constexpr double kLargestCircleMm = 2.6;  // radius
constexpr double kNumberShare = 1.3;      // number size / circle radius
constexpr double kEdgeLineMm = 0.8;
constexpr double kHiddenEdgeLineMm = 0.5;
constexpr double kNetLineMm = 0.5;
constexpr double kMarkerLineMm = 0.25;
constexpr double kCircleSpareMm = 0.3;

constexpr double kLabelSizeMm = 6.0;
constexpr double kLabelLineMm = 9.0;
constexpr double kBlockGapMm = 4.0;  // between the two blocks

constexpr double kLargestBoxMm = 10;
constexpr double kBoxGapMm = 2;
constexpr double kAnswerRowMm = 16;  // boxes and the English under the label
constexpr int kCutsPerAnswer = 7;

// The smallest distance between two markers, in the figure's pixels.
double closest_markers_px() {
  double closest = 1e9;
  for (const figures::Marker& a : figures::kMarkers)
    for (const figures::Marker& b : figures::kMarkers)
      if (a.edge < b.edge)
        closest = std::min(closest, std::hypot(a.x - b.x, a.y - b.y));
  return closest;
}

struct CubeScale {
  double mm_per_px;
  double circle_mm;  // radius
  double box_mm;     // the figure's side, circles included
};

CubeScale cube_scale(double width_mm, double height_mm) {
  const double box = std::min(kCubeShare * width_mm, height_mm);
  const double mm_per_px = (box - 2 * kLargestCircleMm) / kCubeSidePx;
  // The gap is kept between the rings' outer edges, with a little to spare.
  const double circle = std::min(
      kLargestCircleMm, (closest_markers_px() * mm_per_px - kCircleGapMm -
                         kMarkerLineMm - kCircleSpareMm) /
                            2);
  return {mm_per_px, circle, box};
}

void polyline(cairo_t* cr, const std::vector<Point2>& points) {
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i)
    cairo_line_to(cr, points[i].x, points[i].y);
}

void draw_cube(const Sheet& sheet, const CubeScale& scale, Point2 box_corner) {
  cairo_t* cr = sheet.cr;
  // Offsets are from the cube's origin; markers are page pixels of the
  // screen, where the origin is (80, 80).
  const double inset = scale.circle_mm;
  auto at = [&](double dx, double dy) {
    return Point2{box_corner.x + inset + (dx - kCubeLeftPx) * scale.mm_per_px,
                  box_corner.y + inset + (dy - kCubeTopPx) * scale.mm_per_px};
  };
  std::vector<Point2> base;
  for (const figures::Offset o : base_face_corners())
    base.push_back(at(o.dx, o.dy));
  fill_base_face(cr, base);

  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const figures::Edge& e : figures::kEdges) {
    use_colour(cr, e.hidden ? kFoldInk : kInk);
    cairo_set_line_width(cr, e.hidden ? kHiddenEdgeLineMm : kEdgeLineMm);
    if (e.hidden) {
      const double dashes[] = {kFoldDashMm, kFoldGapMm};
      cairo_set_dash(cr, dashes, 2, 0);
    }
    polyline(cr, {at(e.from.dx, e.from.dy), at(e.to.dx, e.to.dy)});
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }

  // The markers carry the edge numbers: the child colours them in.
  const double number_mm = kNumberShare * scale.circle_mm;
  constexpr figures::Offset kScreenOrigin = {80, 80};
  for (const figures::Marker& m : figures::kMarkers) {
    const Point2 c = at(m.x - kScreenOrigin.dx, m.y - kScreenOrigin.dy);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, scale.circle_mm, 0, 2 * std::numbers::pi);
    use_colour(cr, kPaper);
    cairo_fill_preserve(cr);
    use_colour(cr, kInk);
    cairo_set_line_width(cr, kMarkerLineMm);
    cairo_stroke(cr);
    const std::string number = std::to_string(m.edge);
    const double width = text_width(sheet, number, number_mm);
    draw_text(sheet, number, c.x - width / 2,
              c.y + number_mm * kCapitalShare / 2, number_mm);
  }
}

struct NetSpan {
  int left, top, columns, rows;
};

NetSpan span_of(const NetShape& shape) {
  int l = shape.squares[0].column, r = l;
  int t = shape.squares[0].row, b = t;
  for (Cell c : shape.squares) {
    l = std::min(l, c.column);
    r = std::max(r, c.column);
    t = std::min(t, c.row);
    b = std::max(b, c.row);
  }
  return {l, t, r - l + 1, b - t + 1};
}

// The net as on the screen, its squares `square_mm` wide, with its grid's
// top-left corner at `corner`.
void draw_net(const Sheet& sheet, const NetShape& shape, double square_mm,
              Point2 corner) {
  cairo_t* cr = sheet.cr;
  const NetSpan span = span_of(shape);
  auto at = [&](Point2 p) {
    return Point2{corner.x + (p.x - span.left) * square_mm,
                  corner.y + (p.y - span.top) * square_mm};
  };
  for (Cell square : shape.squares) {
    std::vector<Point2> corners;
    for (const Point2& p : square_outline(square)) corners.push_back(at(p));
    if (square == shape.base) {
      fill_base_face(cr, corners);
    } else {
      polyline(cr, corners);
      cairo_close_path(cr);
      use_colour(cr, kPaper);
      cairo_fill(cr);
    }
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  auto stroke_side = [&](const SquareSide& side) {
    const auto [a, b] = side_ends(side);
    polyline(cr, {at(a), at(b)});
    cairo_stroke(cr);
  };
  use_colour(cr, kInk);
  cairo_set_line_width(cr, kNetLineMm);
  for (const SquareSide& side : shape.outline) stroke_side(side);
  use_colour(cr, kFoldInk);
  cairo_set_line_width(cr, kFoldLineMm);
  const double dashes[] = {kFoldDashMm, kFoldGapMm};
  cairo_set_dash(cr, dashes, 2, 0);
  for (const SquareSide& fold : shape.folds) stroke_side(fold);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// "切る辺" and seven empty boxes in `width` from `left`.
void draw_answer_row(const Sheet& sheet, double left, double width,
                     double top) {
  const double label_width =
      sheet.languages == Languages::Both
          ? std::max(text_width(sheet, kPuzzleAnswerRow.japanese, kStepSizeMm),
                     text_width(sheet, kPuzzleAnswerRow.english,
                                kStepSizeMm * kEnglishShare))
          : text_width(sheet, text_alone(sheet, kPuzzleAnswerRow), kStepSizeMm);
  const double boxes_left = left + label_width + kEnglishGapMm;
  const double box =
      std::min(kLargestBoxMm,
               (left + width - boxes_left - (kCutsPerAnswer - 1) * kBoxGapMm) /
                   kCutsPerAnswer);
  // The label's first line level with the boxes' middle, the English under
  // it when both are there. The label on its own never breaks.
  const double baseline = top + box / 2 + kStepSizeMm * kCapitalShare / 2;
  if (sheet.languages == Languages::EnglishOnly)
    draw_text(sheet, text_alone(sheet, kPuzzleAnswerRow), left, baseline,
              kStepSizeMm);
  else
    set_bilingual(sheet, kPuzzleAnswerRow, left, baseline, kStepSizeMm, left,
                  Pass::Draw);
  cairo_t* cr = sheet.cr;
  use_colour(cr, kInk);
  cairo_set_line_width(cr, kMarkerLineMm);
  for (int i = 0; i < kCutsPerAnswer; ++i)
    cairo_rectangle(cr, boxes_left + i * (box + kBoxGapMm), top, box, box);
  cairo_stroke(cr);
}

}  // namespace

Heading puzzle_heading() {
  return {.title = kPuzzleTitle,
          .steps = kPuzzleSteps,
          .name_line = true,
          .label = {}};
}

void draw_puzzle_sheet(const Sheet& sheet, PageSize page,
                       std::span<const NetPlan> nets) {
  const double content_top = draw_heading(sheet, kMarginMm, puzzle_heading());
  const double block_height =
      (page.height_mm - kMarginMm - content_top) / kPuzzlesPerSheet;
  const double width = sheet.right_mm - sheet.left_mm;
  const double figure_height = block_height - kBlockGapMm;
  const CubeScale cube = cube_scale(width, figure_height);
  const double column_left = sheet.left_mm + cube.box_mm + kColumnGapMm;
  // Lines stand half their width outside what they outline.
  const double column_width = sheet.right_mm - column_left - kNetLineMm;
  const double net_height = figure_height - kLabelLineMm - kAnswerRowMm;

  double top = content_top;
  for (const NetPlan& net : nets) {
    draw_cube(sheet, cube,
              {sheet.left_mm, top + (figure_height - cube.box_mm) / 2});

    draw_text(sheet, net.figure->label, column_left,
              top + kLabelSizeMm * kCapitalShare, kLabelSizeMm, kLabel);
    const NetSpan span = span_of(net.shape);
    const double square =
        std::min(column_width / span.columns, net_height / span.rows);
    const double net_top = top + kLabelLineMm;
    draw_net(sheet, net.shape, square,
             {column_left + (column_width - square * span.columns) / 2,
              net_top + (net_height - square * span.rows) / 2});
    draw_answer_row(sheet, column_left, column_width,
                    top + figure_height - kAnswerRowMm + 1);
    top += block_height;
  }
}

}  // namespace print
