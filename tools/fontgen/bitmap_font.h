// Reading a fixed-cell bitmap font (PCF, BDF, gzip-compressed or not) into
// 16-row cells.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

inline constexpr int kCellHeight = 16;

// One glyph at its font encoding: 16 rows, most significant bit of each
// row the leftmost of the cell's columns.
struct CellGlyph {
  unsigned code;
  std::array<std::uint32_t, kCellHeight> rows;
};

struct BitmapFont {
  std::string name;               // the font's XLFD name
  std::vector<CellGlyph> glyphs;  // in increasing code order
};

// Reads every glyph of the font at `path`, whose charset registry must
// start with `registry` and whose cells must be `cell_width` x 16.
// Throws std::runtime_error naming the file and what was wrong.
BitmapFont read_bitmap_font(const std::string& path,
                            const std::string& registry, int cell_width);

}  // namespace fontgen
