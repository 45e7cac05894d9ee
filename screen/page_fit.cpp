// Placement of the page in a drawable area and the pointer's way back.
#include "screen/page_fit.h"

#include <algorithm>
#include <cmath>

#include "screen/page.h"

namespace screen {
namespace {

// The largest 4:3 rectangle in the drawable, at least one pixel each way;
// a whole multiple of the page when it happens to be one.
PagePlacement fill_rectangle(Size drawable) {
  const long long width = std::max(drawable.width, 1);
  const long long height = std::max(drawable.height, 1);
  PagePlacement placement;
  if (width * kPageHeight <= height * kPageWidth) {
    placement.width = static_cast<int>(width);
    placement.height =
        static_cast<int>(std::max(1LL, width * kPageHeight / kPageWidth));
  } else {
    placement.height = static_cast<int>(height);
    placement.width =
        static_cast<int>(std::max(1LL, height * kPageWidth / kPageHeight));
  }
  if (placement.width % kPageWidth == 0 &&
      placement.height == placement.width / kPageWidth * kPageHeight) {
    placement.whole_scale = placement.width / kPageWidth;
  }
  return placement;
}

}  // namespace

PagePlacement place_page(Size drawable, Scaling scaling) {
  const int whole =
      std::min(drawable.width / kPageWidth, drawable.height / kPageHeight);
  PagePlacement placement;
  if (scaling == Scaling::Crisp && whole >= 1) {
    placement.whole_scale = whole;
    placement.width = kPageWidth * whole;
    placement.height = kPageHeight * whole;
  } else {
    placement = fill_rectangle(drawable);
  }
  placement.x = (drawable.width - placement.width) / 2;
  placement.y = (drawable.height - placement.height) / 2;
  return placement;
}

std::optional<Scaling> parse_scaling(std::string_view word) {
  if (word == "crisp") return Scaling::Crisp;
  if (word == "fill") return Scaling::Fill;
  return std::nullopt;
}

Pointer page_point(int window_x, int window_y, Size window, Size drawable,
                   const PagePlacement& placement) {
  const auto axis = [](int point, int window_extent, int drawable_extent,
                       int offset, int extent, int page_extent) {
    const double per_point =
        window_extent > 0 ? static_cast<double>(drawable_extent) / window_extent
                          : 1.0;
    // The drawable pixel under the point's centre, then that pixel's centre.
    const double pixel = std::floor((point + 0.5) * per_point) + 0.5;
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
