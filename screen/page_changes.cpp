// The rectangle of the page that changed, found by comparing rows.
#include "screen/page_changes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace screen {
namespace {

const std::uint8_t* row_of(const PagePixels& pixels, int y) {
  return pixels.data() + static_cast<std::size_t>(y) * kPageWidth;
}

bool rows_equal(const PagePixels& a, const PagePixels& b, int y) {
  return std::memcmp(row_of(a, y), row_of(b, y), kPageWidth) == 0;
}

}  // namespace

PixelRect intersect(PixelRect a, PixelRect b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

PixelRect changed_rect(const PagePixels& page, const PagePixels& shown) {
  int top = 0;
  while (top < kPageHeight && rows_equal(page, shown, top)) ++top;
  if (top == kPageHeight) return {};
  int bottom = kPageHeight - 1;
  while (rows_equal(page, shown, bottom)) --bottom;
  int left = kPageWidth;
  int right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* a = row_of(page, y);
    const std::uint8_t* b = row_of(shown, y);
    // Only what could widen the rectangle is looked at.
    int x = 0;
    while (x < left && a[x] == b[x]) ++x;
    if (x < left) left = x;
    x = kPageWidth - 1;
    while (x > right && a[x] == b[x]) --x;
    if (x > right) right = x;
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

void copy_rect(const PagePixels& page, PixelRect rect, PagePixels& shown) {
  rect = intersect(rect, {0, 0, kPageWidth, kPageHeight});
  if (rect.empty()) return;
  if (rect.width == kPageWidth) {
    std::memcpy(shown.data() + rect.y * kPageWidth,
                page.data() + rect.y * kPageWidth,
                static_cast<std::size_t>(rect.height) * kPageWidth);
    return;
  }
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    std::memcpy(shown.data() + y * kPageWidth + rect.x,
                page.data() + y * kPageWidth + rect.x, rect.width);
  }
}

}  // namespace screen
