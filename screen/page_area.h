// A rectangle of the page kept aside, to be put back exactly later.
//
// What is drawn over the page for a while (the keyboard focus ring, the
// reason for a wrong answer, the frames of the opening cube) keeps the
// pixels it covers and puts them back, so the page is as if it had never
// been drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/page.h"

namespace screen {

struct PageArea {
  // Corners included, clipped to the page; empty when right < left.
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  std::vector<std::uint8_t> pixels;  // row by row
};

// The pixels of the box with corners (left, top) and (right, bottom),
// inclusive and in either order, as far as it lies on the page.
PageArea save_area(const Page& page, int left, int top, int right, int bottom);

// Puts the pixels back where they were taken from.
void restore_area(Page& page, const PageArea& area);

}  // namespace screen
