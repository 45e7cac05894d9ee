// Where the page sits in a window, and page pixels from window points.
//
// The page is scaled by the largest whole number that fits the drawable
// area, so that every page pixel is an exact square block, and centred with
// black bars around it. Only a drawable smaller than the page itself gets a
// fractional scale (the largest that fits): then blocks differ by a pixel,
// which is better than cutting the page off.
#pragma once

#include "screen/backend.h"

namespace screen {

struct Size {
  int width = 0;
  int height = 0;
};

// The page's rectangle in drawable pixels.
struct PagePlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int whole_scale = 0;  // the block size, or 0 for a fractional scale
};

PagePlacement place_page(Size drawable);

// The page pixel under a window point. Window points and drawable pixels
// differ on high-density displays; the centre of the point is mapped. A
// point on a bar lies off the page (negative, or at least 640 or 480).
Pointer page_point(int window_x, int window_y, Size window, Size drawable,
                   const PagePlacement& placement);

// The largest whole multiple of the page that fits a usable display area
// once `frame` (room for the window's decorations) is added; at least 1.
int window_scale(Size usable, Size frame);

}  // namespace screen
