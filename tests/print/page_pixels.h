// Reading a rendered sheet: what each pixel shows, regions, and measuring.
#pragma once

#include <vector>

#include "tests/print/pdf_tools.h"

namespace print_test {

enum class Ink { Paper, BaseFace, Face, Tab, Line };

// What a pixel of a colour rendering shows.
Ink ink_of(Rgb c);

struct PixelBox {
  int left, top, right, bottom;  // inclusive
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

struct Region {
  PixelBox box;
  int area;
};

// Connected (4-neighbour) regions of one ink.
std::vector<Region> regions_of(const Image& image, Ink ink);

// The box round every pixel of the inks; empty area when there is none.
Region bounds_of(const Image& image, const std::vector<Ink>& inks);

// The box round the regions of the inks that have at least `min_area`
// pixels each: the squares, without the coloured fringe of small text.
Region bounds_of_regions(const Image& image, const std::vector<Ink>& inks,
                         double min_area);

// From (x, y) inside a run of `inside`, the position of the run's border in
// direction (dx, dy): the middle of the line drawn there, if any, else the
// run's end.
double border_from(const Image& image, int x, int y, int dx, int dy,
                   Ink inside);

}  // namespace print_test
