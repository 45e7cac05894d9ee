// Classifying and measuring the pixels of a rendered sheet.
#include "tests/print/page_pixels.h"

#include <algorithm>
#include <cstdlib>

#include "tools/print/sheet_style.h"

namespace print_test {

namespace {

bool near(Rgb c, print::Colour want, int tolerance) {
  auto byte = [](double v) { return static_cast<int>(v * 255 + 0.5); };
  return std::abs(c.r - byte(want.r)) <= tolerance &&
         std::abs(c.g - byte(want.g)) <= tolerance &&
         std::abs(c.b - byte(want.b)) <= tolerance;
}

}  // namespace

Ink ink_of(Rgb c) {
  if (c.r >= 250 && c.g >= 250 && c.b >= 250) return Ink::Paper;
  if (near(c, print::kBaseFace, 24)) return Ink::BaseFace;
  if (near(c, print::kFace, 6)) return Ink::Face;
  if (near(c, print::kTab, 8)) return Ink::Tab;
  return Ink::Line;
}

std::vector<Region> regions_of(const Image& image, Ink ink) {
  std::vector<Region> regions;
  std::vector<char> seen(image.pixels.size(), 0);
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
          seen[j] = 1;
          stack.push_back({nx, ny});
        }
      }
      regions.push_back(r);
    }
  return regions;
}

Region bounds_of(const Image& image, std::vector<Ink> inks) {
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

double border_from(const Image& image, int x, int y, int dx, int dy,
                   Ink inside) {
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
  if (line == 8)
    line = 0;  // not a line but something drawn there: use the run's end
  const double along = steps + 0.5 + line / 2.0;
  return (dx != 0 ? x : y) + along * (dx != 0 ? dx : dy);
}

}  // namespace print_test
