// Placement of the page in a drawable area and the pointer's way back.
#include "screen/page_fit.h"

#include <algorithm>
#include <cmath>

#include "screen/page.h"

namespace screen {

PagePlacement place_page(Size drawable) {
  PagePlacement placement;
  const int whole =
      std::min(drawable.width / kPageWidth, drawable.height / kPageHeight);
  if (whole >= 1) {
    placement.whole_scale = whole;
    placement.width = kPageWidth * whole;
    placement.height = kPageHeight * whole;
  } else {
    const double scale = std::min(
        static_cast<double>(std::max(drawable.width, 1)) / kPageWidth,
        static_cast<double>(std::max(drawable.height, 1)) / kPageHeight);
    placement.width = std::max(1, static_cast<int>(kPageWidth * scale));
    placement.height = std::max(1, static_cast<int>(kPageHeight * scale));
  }
  placement.x = (drawable.width - placement.width) / 2;
  placement.y = (drawable.height - placement.height) / 2;
  return placement;
}

Pointer page_point(int window_x, int window_y, Size window, Size drawable,
                   const PagePlacement& placement) {
  const auto axis = [](int point, int window_extent, int drawable_extent,
                       int offset, int extent, int page_extent) {
    const double per_point =
        window_extent > 0 ? static_cast<double>(drawable_extent) / window_extent
                          : 1.0;
    const double pixel = (point + 0.5) * per_point;
    const double page =
        std::floor((pixel - offset) * page_extent / std::max(extent, 1));
    // Far outside any window; keeps the conversion to int defined.
    return static_cast<int>(std::clamp(page, -1e6, 1e6));
  };
  return {axis(window_x, window.width, drawable.width, placement.x,
               placement.width, kPageWidth),
          axis(window_y, window.height, drawable.height, placement.y,
               placement.height, kPageHeight)};
}

int window_scale(Size usable, Size frame) {
  int scale = 1;
  while (kPageWidth * (scale + 1) + frame.width <= usable.width &&
         kPageHeight * (scale + 1) + frame.height <= usable.height) {
    ++scale;
  }
  return scale;
}

}  // namespace screen
