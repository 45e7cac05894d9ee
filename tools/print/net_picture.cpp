// Drawing a net's picture: its squares in the sheets' face colours, the
// painted face hatched, each square outlined.
#include "tools/print/net_picture.h"

#include <algorithm>
#include <array>

#include "tools/print/base_face.h"
#include "tools/print/sheet_style.h"
#include "tools/print/sheet_text.h"

namespace print {

namespace {

constexpr double kOutlineShare = 0.05;  // of a square's side

}  // namespace

// Counts from column 0 and row 0 to the highest index used, so a net not starting at 0 would keep
// its empty margin.
NetSpan net_span(const NetShape& shape) {
  NetSpan span{0, 0};
  for (const Cell& c : shape.squares) {
    span.columns = std::max(span.columns, c.column + 1);
    span.rows = std::max(span.rows, c.row + 1);
  }
  return span;
}

void draw_net_picture(cairo_t* cr, const NetShape& shape, Point2 top_left,
                      double width_mm, double height_mm, double largest_mm) {
  const NetSpan span = net_span(shape);
  // A 4 × 3 net in a box 20 wide and 30 high, with `largest_mm` 6, gets min(6, 5, 10) = 5: it
  // fills the width and starts 7.5 below the top.
  const double side =
      std::min({largest_mm, width_mm / span.columns, height_mm / span.rows});
  const double left = top_left.x + (width_mm - side * span.columns) / 2;
  const double top = top_left.y + (height_mm - side * span.rows) / 2;
  // From a side of 3 down, the minimum of 0.15 holds.
  cairo_set_line_width(cr, std::max(0.15, kOutlineShare * side));
  for (const Cell& c : shape.squares) {
    const double x = left + c.column * side;
    const double y = top + c.row * side;
    if (c == shape.base) {
      const std::array<Point2, 4> corners = {
          {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}};
      fill_base_face(cr, corners);
    } else {
      use_colour(cr, kFace);
      cairo_rectangle(cr, x, y, side, side);
      cairo_fill(cr);
    }
    // Stroked after the fill, since half the line lies inside the square. A later neighbour's fill
    // covers half of a shared edge, and its own outline then draws that edge again.
    use_colour(cr, kInk);
    cairo_rectangle(cr, x, y, side, side);
    cairo_stroke(cr);
  }
}

}  // namespace print
