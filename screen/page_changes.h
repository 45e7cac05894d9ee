// What changed on the page since it was last shown, as one rectangle.
//
// A present after a click changes a few hundred page pixels; finding them
// (a compare of the page with the copy last shown) lets a backend convert and
// send only their rectangle instead of the whole page.
#pragma once

#include <array>
#include <cstdint>

#include "screen/page.h"

namespace screen {

using PagePixels = std::array<std::uint8_t, kPageWidth * kPageHeight>;

// A rectangle of pixels, corners included from (x, y); empty when width or
// height is 0.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
};

// The part of `a` that also lies in `b`; empty when they do not meet.
PixelRect intersect(PixelRect a, PixelRect b);

// The smallest rectangle holding every page pixel where `page` and `shown`
// differ; empty when they are equal.
PixelRect changed_rect(const PagePixels& page, const PagePixels& shown);

// Copies the pixels of `rect` from `page` into `shown`.
void copy_rect(const PagePixels& page, PixelRect rect, PagePixels& shown);

}  // namespace screen
