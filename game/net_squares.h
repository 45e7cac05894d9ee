// The squares of each net and its base face, read from the net's figure.
#pragma once

#include <array>
#include <span>

namespace game {

// A square of a net figure: (column, row) at 100 px from the origin.
struct Square {
  int column;
  int row;
  constexpr bool operator==(const Square&) const = default;
};

struct NetSquares {
  std::array<Square, 6> squares;  // by row, then column
  Square base;
};

// The box round placed squares: its top-left corner, and how many columns
// and rows it spans.
struct SquareBox {
  Square top_left;
  int columns;
  int rows;
};
SquareBox box_of(std::span<const Square> squares);

// Net 1..11: the two sides of each of its five folds, and the square that
// holds its paint point.
const NetSquares& net_squares(int net);

}  // namespace game
