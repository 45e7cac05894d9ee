// Classifying and measuring the pixels of a rendered sheet.
#include "tests/print/page_pixels.h"

#include <algorithm>
#include <cstdlib>

namespace print_test {

// By colour family alone, not by the sheet's exact colours: white paper; a
// warm base face (its pale tint and its orange hatching alike); pale cool
// squares; neutral light grey tabs; anything else is drawn line or text.
Ink ink_of(Rgb c) {
  const int lo = std::min({c.r, c.g, c.b});
  const int hi = std::max({c.r, c.g, c.b});
  if (lo >= 248) return Ink::Paper;
  // The order of the tests matters from here on: (255, 240, 220) has red 35 above blue and is
  // BaseFace, while (220, 230, 245) fails here and becomes Face at the next test.
  if (c.r >= 150 && c.r - c.b >= 30) return Ink::BaseFace;
  if (lo >= 200 && c.b - c.r >= 15) return Ink::Face;
  // A small spread between channels means neutral grey. 215 in all three is Tab, but 240 is too
  // light for Tab and too dark for Paper, so it falls through to Line.
  if (hi - lo <= 12 && lo >= 180 && hi <= 235) return Ink::Tab;
  return Ink::Line;
}

std::vector<Region> regions_of(const Image& image, Ink ink) {
  std::vector<Region> regions;
  std::vector<char> seen(image.pixels.size(), 0);
  // An explicit stack keeps the fill of a large region from recursing once per pixel.
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
      if (seen[i] || ink_of(image.pixels[i]) != ink) continue;
      Region r{{x, y, x, y}, 0};
      seen[i] = 1;
      stack.push_back({x, y});
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        ++r.area;
        r.box = {std::min(r.box.left, px), std::min(r.box.top, py),
                 std::max(r.box.right, px), std::max(r.box.bottom, py)};
        const std::pair<int, int> around[] = {
            {px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (const auto& [nx, ny] : around) {
          if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height)
            continue;
          const std::size_t j = static_cast<std::size_t>(ny) * image.width + nx;
          if (seen[j] || ink_of(image.pixels[j]) != ink) continue;
          // Marked when pushed, not when popped: otherwise two neighbours could push the same
          // pixel and it would count twice in the area.
          seen[j] = 1;
          stack.push_back({nx, ny});
        }
      }
      regions.push_back(r);
    }
  return regions;
}

Region bounds_of(const Image& image, const std::vector<Ink>& inks) {
  // The box starts inside out, so the first matching pixel replaces all four sides. With no match
  // it stays that way, so check the area before using the box.
  Region r{{image.width, image.height, -1, -1}, 0};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Ink ink = ink_of(image.at(x, y));
      if (std::find(inks.begin(), inks.end(), ink) == inks.end()) continue;
      ++r.area;
      r.box = {std::min(r.box.left, x), std::min(r.box.top, y),
               std::max(r.box.right, x), std::max(r.box.bottom, y)};
    }
  return r;
}

Region bounds_of_regions(const Image& image, const std::vector<Ink>& inks,
                         double min_area) {
  Region r{{image.width, image.height, -1, -1}, 0};
  for (Ink ink : inks)
    for (const Region& region : regions_of(image, ink)) {
      // Each ink is filled separately, so a BaseFace square touching a Face square is measured
      // against min_area on its own.
      if (region.area < min_area) continue;
      r.area += region.area;
      r.box = {std::min(r.box.left, region.box.left),
               std::min(r.box.top, region.box.top),
               std::max(r.box.right, region.box.right),
               std::max(r.box.bottom, region.box.bottom)};
    }
  return r;
}

double border_from(const Image& image, int x, int y, int dx, int dy,
                   Ink inside) {
  // Beyond the image counts as Paper, so a run of another ink ends at the image's edge.
  auto ink_at = [&](int px, int py) {
    if (px < 0 || py < 0 || px >= image.width || py >= image.height)
      return Ink::Paper;
    return ink_of(image.at(px, py));
  };
  int steps = 0;
  while (ink_at(x + (steps + 1) * dx, y + (steps + 1) * dy) == inside) ++steps;
  int line = 0;
  while (line < 8 && ink_at(x + (steps + 1 + line) * dx,
                            y + (steps + 1 + line) * dy) == Ink::Line)
    ++line;
  // Eight Line pixels in a row reach the cap, so a thinner line has at most seven.
  if (line == 8)
    line = 0;  // not a line but something drawn there: use the run's end
  // Whole coordinates are pixel centres. From x = 10 going right, with the run ending at 14 and a
  // line on 15 and 16, steps is 4 and line is 2, so the result is 10 + 5.5 = 15.5; without a line
  // it is 14.5. One of dx and dy must be 0, as only one coordinate is returned.
  const double along = steps + 0.5 + line / 2.0;
  return (dx != 0 ? x : y) + along * (dx != 0 ? dx : dy);
}

}  // namespace print_test
