// The program's icon: net 5 of the selection grid, drawn for one icon size.
//
// The picture is the thumbnail the child clicks in the selection grid (the
// cross-shaped net with its painted base square), drawn afresh for each size
// with the page's own primitives and palette rather than scaled down, so
// that every size is crisp: squares of a whole number of pixels, outlines
// one pixel wide up to 64 px and thicker above. The net's squares are black
// as on the page; around the net the icon is transparent.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace icon {

// The sizes desktops and Windows ask for.
inline constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};
// Net k of the selection grid.
inline constexpr int kIconNet = 5;

struct Rgba {
  std::uint8_t r, g, b, a;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Where the net lies in an icon of one size, in icon pixels.
struct IconLayout {
  int square;         // pixels from one grid line to the next
  int line;           // outline width, odd; centred on the grid lines
  int left, top;      // the grid line of the thumbnail's origin
  int columns, rows;  // the net's extent in squares
};

IconLayout icon_layout(int size);

// size × size pixels, row by row from the top.
struct IconImage {
  int size = 0;
  std::vector<Rgba> pixels;
  const Rgba& at(int x, int y) const { return pixels[y * size + x]; }
};

// Sizes from 16 to 256 (what fits the page and keeps a square of 3 pixels).
IconImage draw_icon(int size);

}  // namespace icon
