// The flood fill's reference: a plain 4-connected search, pixel by pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/page.h"

namespace testing_support {

// Working space of the search; a caller that fills often keeps one, so
// that each fill does not allocate anew.
struct ReferenceFillScratch {
  std::vector<std::uint8_t> found;
  std::vector<int> open;
};

// The region, by a plain search over every pixel: not the border colour,
// 4-connected to the start. Pixels are painted as they are found; a found
// pixel is never looked at again, so its new colour does not matter. A start
// off the page or on a border pixel paints nothing.
inline void reference_fill(screen::Page& page, int x, int y, std::uint8_t paint,
                           std::uint8_t border, ReferenceFillScratch& scratch) {
  using screen::kPageWidth;
  using screen::Page;
  if (!Page::on_page(x, y) || page.at(x, y) == border) return;
  std::vector<std::uint8_t>& found = scratch.found;
  std::vector<int>& open = scratch.open;
  found.assign(page.pixels.size(), 0);
  open.assign(1, y * kPageWidth + x);
  found[open.back()] = 1;
  while (!open.empty()) {
    const int i = open.back();
    open.pop_back();
    page.pixels[i] = paint;
    const int px = i % kPageWidth;
    const int py = i / kPageWidth;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (auto [dx, dy] : steps) {
      const int nx = px + dx, ny = py + dy;
      if (!Page::on_page(nx, ny)) continue;
      const int n = ny * kPageWidth + nx;
      if (found[n] || page.pixels[n] == border) continue;
      found[n] = 1;
      open.push_back(n);
    }
  }
}

inline void reference_fill(screen::Page& page, int x, int y, std::uint8_t paint,
                           std::uint8_t border) {
  ReferenceFillScratch scratch;
  reference_fill(page, x, y, paint, border, scratch);
}

}  // namespace testing_support
