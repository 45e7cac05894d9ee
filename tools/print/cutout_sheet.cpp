// Drawing a cut-out sheet: tabs, squares, folds, outline, letters, heading.
#include "tools/print/cutout_sheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/print/base_face.h"
#include "tools/print/sheet_texts.h"

namespace print {

namespace {

constexpr double kTabLetterShare = 0.14;  // of a square
constexpr double kSideLetterShare = 0.10;
constexpr double kSideLetterInset = 0.12;  // from the side, into the square
constexpr double kNumberShare = 0.11;      // "No.k" on the top face
constexpr double kNumberMinSizeMm = 3.9;
constexpr double kClearMm = 1.0;  // hatching kept off round a letter

// Net grid → page mm.
struct Grid {
  double x_mm, y_mm, square_mm;
  double x(double gx) const { return x_mm + gx * square_mm; }
  double y(double gy) const { return y_mm + gy * square_mm; }
  Point2 at(Point2 p) const { return {x(p.x), y(p.y)}; }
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

// A text centred on a point of the page, its capitals' middle there.
struct Label {
  std::string text;
  Point2 centre;  // page mm
  double size_mm;
  Colour colour;
  Cell square;  // the square it stands on; the tab's outer square for tabs
};

PageBox box_of(const Sheet& sheet, const Label& l) {
  const double half_width = text_width(sheet, l.text, l.size_mm) / 2;
  const double half_height = l.size_mm * kCapitalShare / 2;
  return {
      l.centre.x - half_width - kClearMm, l.centre.y - half_height - kClearMm,
      l.centre.x + half_width + kClearMm, l.centre.y + half_height + kClearMm};
}

void draw_label(const Sheet& sheet, const Label& l) {
  const double width = text_width(sheet, l.text, l.size_mm);
  draw_text(sheet, l.text, l.centre.x - width / 2,
            l.centre.y + l.size_mm * kCapitalShare / 2, l.size_mm, l.colour);
}

std::vector<Label> labels_of(const NetPlan& net, const Grid& g) {
  const double tab_size =
      std::max(kTabLetterShare * g.square_mm, kGlueLetterMinSizeMm);
  const double side_size =
      std::max(kSideLetterShare * g.square_mm, kGlueLetterMinSizeMm);
  std::vector<Label> labels;
  for (const GlueTab& tab : net.tabs) {
    const GluePair& pair = net.folding.pairs[tab.pair];
    const SquareSide& partner =
        pair.first == tab.side ? pair.second : pair.first;
    const std::string letter(1, pair_letter(tab.pair));
    labels.push_back({letter, g.at(middle(tab.outline)), tab_size, kInk,
                      neighbour(tab.side)});
    labels.push_back(
        {letter, g.at(inside_side(partner)), side_size, kInk, partner.square});
  }
  // The net's number on the cube's top, so finished cubes can be told apart.
  const Cell top = top_square(net);
  labels.push_back(
      {std::string(net.figure->label), g.at({top.column + 0.5, top.row + 0.5}),
       std::max(kNumberShare * g.square_mm, kNumberMinSizeMm), kLabel, top});
  return labels;
}

}  // namespace

char pair_letter(int pair) { return static_cast<char>('A' + pair); }

void draw_cutout_sheet(const Sheet& sheet, const NetPlan& net,
                       const CutoutLayout& layout) {
  cairo_t* cr = sheet.cr;
  const Grid g{layout.grid_x_mm, layout.grid_y_mm, layout.square_mm};
  const std::vector<Label> labels = labels_of(net, g);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  for (const GlueTab& tab : net.tabs) fill_quad(cr, g, tab.outline, kTab);
  for (Cell square : net.cutout.squares) {
    if (square != net.cutout.base) {
      fill_quad(cr, g, square_outline(square), kFace);
      continue;
    }
    std::vector<Point2> corners;
    for (const Point2& p : square_outline(square)) corners.push_back(g.at(p));
    std::vector<PageBox> clear;
    for (const Label& l : labels)
      if (l.square == square) clear.push_back(box_of(sheet, l));
    fill_base_face(cr, corners, clear);
  }

  // Folds: the net's own, and along every tab.
  use_fold_line(cr);
  for (const SquareSide& fold : net.cutout.folds) {
    line(cr, g, side_ends(fold));
    cairo_stroke(cr);  // each dashed from its own start
  }
  for (const GlueTab& tab : net.tabs) {
    line(cr, g, {tab.outline[0], tab.outline[1]});
    cairo_stroke(cr);
  }

  // Cuts: the outline where no tab stands, and round every tab; drawn last,
  // so that the heavy line is whole where a fold meets it.
  use_cut_line(cr);
  for (const SquareSide& side : net.cutout.outline)
    if (!has_tab(net, side)) line(cr, g, side_ends(side));
  for (const GlueTab& tab : net.tabs) {
    const Quad& q = tab.outline;
    cairo_move_to(cr, g.x(q[1].x), g.y(q[1].y));
    cairo_line_to(cr, g.x(q[2].x), g.y(q[2].y));
    cairo_line_to(cr, g.x(q[3].x), g.y(q[3].y));
    cairo_line_to(cr, g.x(q[0].x), g.y(q[0].y));
  }
  cairo_stroke(cr);

  for (const Label& l : labels) draw_label(sheet, l);
  draw_heading(sheet, kMarginMm, cutout_heading(net));
}

}  // namespace print
