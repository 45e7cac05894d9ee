// Points and shapes on the net grid, measured in squares.
#pragma once

#include <array>
#include <utility>

#include "tools/print/folding_names.h"

namespace print {

// A point of the net grid: x along the columns, y along the rows.
struct Point2 {
  double x;
  double y;
};

// Corners in order round the shape.
using Quad = std::array<Point2, 4>;

constexpr Quad square_outline(Cell s) {
  const double x = s.column;
  const double y = s.row;
  return {{{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}}};
}

// The side's two ends, clockwise round its square.
constexpr std::pair<Point2, Point2> side_ends(const SquareSide& s) {
  const Quad q = square_outline(s.square);
  const int i = static_cast<int>(s.side);
  return {q[i], q[(i + 1) % 4]};
}

}  // namespace print
