// Keeping a rectangle of the page and putting it back.
#include "screen/page_area.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace screen {

// Sorting the corners before clipping lets callers pass them in either order: left 3 and right -5
// become columns 0 to 3, four pixels wide.
PageArea save_area(const Page& page, int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  PageArea area;
  area.left = std::max(left, 0);
  area.top = std::max(top, 0);
  area.right = std::min(right, kPageWidth - 1);
  area.bottom = std::min(bottom, kPageHeight - 1);
  // A box that misses the page only vertically would still have left <= right, so right is forced
  // to left - 1. That one mark is what restore_area tests before it touches any pixel.
  if (area.left > area.right || area.top > area.bottom) {
    area.right = area.left - 1;
    return area;
  }
  const int width = area.right - area.left + 1;
  area.pixels.resize(static_cast<std::size_t>(width) *
                     (area.bottom - area.top + 1));
  for (int y = area.top; y <= area.bottom; ++y)
    std::memcpy(&area.pixels[static_cast<std::size_t>(y - area.top) * width],
                &page.pixels[y * kPageWidth + area.left], width);
  return area;
}

void restore_area(Page& page, const PageArea& area) {
  // The version goes up even for an empty area, before the early return.
  ++page.version;
  if (area.left > area.right) return;
  const int width = area.right - area.left + 1;
  for (int y = area.top; y <= area.bottom; ++y)
    std::memcpy(&page.pixels[y * kPageWidth + area.left],
                &area.pixels[static_cast<std::size_t>(y - area.top) * width],
                width);
}

}  // namespace screen
