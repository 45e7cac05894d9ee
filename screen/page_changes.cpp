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

// Rows are compared eight pixels at a time: as fast as memcmp where that is
// vectorised, and far faster where the C library compares byte by byte (in
// WebAssembly, where a present after a click otherwise spends milliseconds
// on a slow processor here).
std::uint64_t eight(const std::uint8_t* pixels) {
  std::uint64_t word = 0;
  std::memcpy(&word, pixels, sizeof word);
  return word;
}

static_assert(kPageWidth % 32 == 0, "rows are compared 32 pixels at a time");

bool rows_equal(const PagePixels& a, const PagePixels& b, int y) {
  const std::uint8_t* p = row_of(a, y);
  const std::uint8_t* q = row_of(b, y);
  std::uint64_t differ = 0;
  for (int x = 0; x < kPageWidth; x += 32) {
    differ |= (eight(p + x) ^ eight(q + x)) |
              (eight(p + x + 8) ^ eight(q + x + 8)) |
              (eight(p + x + 16) ^ eight(q + x + 16)) |
              (eight(p + x + 24) ^ eight(q + x + 24));
  }
  return differ == 0;
}

// The first x in [from, to) where rows a and b differ, or `to`.
int first_difference(const std::uint8_t* a, const std::uint8_t* b, int from,
                     int to) {
  int x = from;
  while (x + 8 <= to && eight(a + x) == eight(b + x)) x += 8;
  while (x < to && a[x] == b[x]) ++x;
  return x;
}

// The last x in [from, to) where rows a and b differ, or from - 1.
int last_difference(const std::uint8_t* a, const std::uint8_t* b, int from,
                    int to) {
  int x = to;
  while (x - 8 >= from && eight(a + x - 8) == eight(b + x - 8)) x -= 8;
  while (x > from && a[x - 1] == b[x - 1]) --x;
  return x - 1;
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
    left = first_difference(a, b, 0, left);
    right = std::max(right, last_difference(a, b, right + 1, kPageWidth));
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
