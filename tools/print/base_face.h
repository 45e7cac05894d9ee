// Filling a base face: a pale tint with a hatching that stays visible in
// black and white and costs little toner, kept clear where letters stand.
#pragma once

#include <cairo.h>

#include <span>

#include "tools/print/net_geometry.h"

namespace print {

// A box on the page, in mm.
struct PageBox {
  double left, top, right, bottom;
};

// `corners` round the face, in page mm.
void fill_base_face(cairo_t* cr, std::span<const Point2> corners,
                    std::span<const PageBox> clear = {});

}  // namespace print
