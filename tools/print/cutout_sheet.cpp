// Drawing a cut-out sheet: tabs, squares, folds, outline, letters, heading.
#include "tools/print/cutout_sheet.h"

#include <algorithm>
#include <string>

#include "tools/print/sheet_texts.h"

namespace print {

namespace {

constexpr double kTabLetterShare = 0.14;  // of a square
constexpr double kSideLetterShare = 0.10;
constexpr double kSideLetterInset = 0.12;  // from the side, into the square
constexpr double kNetLabelSizeMm = 9.0;

// Net grid → page mm.
struct Grid {
  double x_mm, y_mm, square_mm;
  double x(double gx) const { return x_mm + gx * square_mm; }
  double y(double gy) const { return y_mm + gy * square_mm; }
};

void fill_quad(cairo_t* cr, const Grid& g, const Quad& q, Colour c) {
  cairo_move_to(cr, g.x(q[0].x), g.y(q[0].y));
  for (std::size_t i = 1; i < q.size(); ++i)
    cairo_line_to(cr, g.x(q[i].x), g.y(q[i].y));
  cairo_close_path(cr);
  use_colour(cr, c);
  cairo_fill(cr);
}

void use_cut_line(cairo_t* cr) {
  use_colour(cr, kInk);
  cairo_set_line_width(cr, kCutLineMm);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void use_fold_line(cairo_t* cr) {
  use_colour(cr, kFoldInk);
  cairo_set_line_width(cr, kFoldLineMm);
  const double dashes[] = {kFoldDashMm, kFoldGapMm};
  cairo_set_dash(cr, dashes, 2, 0);
}

void line(cairo_t* cr, const Grid& g, std::pair<Point2, Point2> ends) {
  cairo_move_to(cr, g.x(ends.first.x), g.y(ends.first.y));
  cairo_line_to(cr, g.x(ends.second.x), g.y(ends.second.y));
}

bool has_tab(const NetPlan& net, const SquareSide& side) {
  return std::any_of(net.tabs.begin(), net.tabs.end(),
                     [&](const GlueTab& t) { return t.side == side; });
}

// A letter centred on a point of the grid.
void letter_at(const Sheet& sheet, const Grid& g, Point2 at, char letter,
               double size_mm, Colour colour) {
  const std::string text(1, letter);
  const double width = text_width(sheet, text, size_mm);
  draw_text(sheet, text, g.x(at.x) - width / 2, g.y(at.y) + size_mm * 0.35,
            size_mm, colour);
}

Point2 middle(const Quad& q) {
  Point2 m{0, 0};
  for (const Point2& p : q) m = {m.x + p.x / 4, m.y + p.y / 4};
  return m;
}

// Just inside a square, by the middle of one of its sides.
Point2 inside_side(const SquareSide& s) {
  const double cx = s.square.column + 0.5;
  const double cy = s.square.row + 0.5;
  const double reach = 0.5 - kSideLetterInset;
  switch (s.side) {
    case Side::Top:
      return {cx, cy - reach};
    case Side::Right:
      return {cx + reach, cy};
    case Side::Bottom:
      return {cx, cy + reach};
    case Side::Left:
      return {cx - reach, cy};
  }
  return {cx, cy};
}

}  // namespace

char pair_letter(int pair) { return static_cast<char>('A' + pair); }

void draw_cutout_sheet(const Sheet& sheet, const NetPlan& net,
                       const CutoutLayout& layout) {
  cairo_t* cr = sheet.cr;
  const Grid g{layout.grid_x_mm, layout.grid_y_mm, layout.square_mm};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  for (const GlueTab& tab : net.tabs) fill_quad(cr, g, tab.outline, kTab);
  for (Cell square : net.shape.squares)
    fill_quad(cr, g, square_outline(square),
              square == net.shape.base ? kBaseFace : kFace);

  // Cuts: the outline where no tab stands, and round every tab.
  use_cut_line(cr);
  for (const SquareSide& side : net.shape.outline)
    if (!has_tab(net, side)) line(cr, g, side_ends(side));
  for (const GlueTab& tab : net.tabs) {
    const Quad& q = tab.outline;
    cairo_move_to(cr, g.x(q[1].x), g.y(q[1].y));
    cairo_line_to(cr, g.x(q[2].x), g.y(q[2].y));
    cairo_line_to(cr, g.x(q[3].x), g.y(q[3].y));
    cairo_line_to(cr, g.x(q[0].x), g.y(q[0].y));
  }
  cairo_stroke(cr);

  // Folds: the net's own, and along every tab.
  use_fold_line(cr);
  for (const SquareSide& fold : net.shape.folds) {
    line(cr, g, side_ends(fold));
    cairo_stroke(cr);  // each dashed from its own start
  }
  for (const GlueTab& tab : net.tabs) {
    line(cr, g, {tab.outline[0], tab.outline[1]});
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);

  for (const GlueTab& tab : net.tabs) {
    const GluePair& pair = net.folding.pairs[tab.pair];
    const SquareSide& partner =
        pair.first == tab.side ? pair.second : pair.first;
    letter_at(sheet, g, middle(tab.outline), pair_letter(tab.pair),
              kTabLetterShare * g.square_mm, kInk);
    letter_at(sheet, g, inside_side(partner), pair_letter(tab.pair),
              kSideLetterShare * g.square_mm, kQuietInk);
  }

  draw_heading(sheet, kMarginMm, kCutoutTitle, kCutoutSteps);
  const std::string label(net.figure->label);
  const double width = text_width(sheet, label, kNetLabelSizeMm);
  draw_text(sheet, label, sheet.right_mm - width,
            kMarginMm + kNetLabelSizeMm * 0.88, kNetLabelSizeMm, kLabel);
}

}  // namespace print
