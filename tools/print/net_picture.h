// A small picture of a net as the screen shows it, for the class table's
// headings and the children's cards.
#pragma once

#include <cairo.h>

#include "tools/print/folding_names.h"
#include "tools/print/net_geometry.h"

namespace print {

// The net's size in squares.
struct NetSpan {
  int columns;
  int rows;
};
NetSpan net_span(const NetShape& shape);

// Draws the net centred in the box of `width_mm` × `height_mm` at
// `top_left`, its squares as large as fit (and no larger than `largest_mm`).
void draw_net_picture(cairo_t* cr, const NetShape& shape, Point2 top_left,
                      double width_mm, double height_mm, double largest_mm);

}  // namespace print
