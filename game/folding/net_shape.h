// A net's squares, base face, folds and outline sides, read from its figure.
//
// The figure table draws a net stroke by stroke at 100 px per square; the
// folding needs it as squares. The squares are the two sides of every fold
// line, the base face is the square holding the paint point, and the
// outline strokes must trace exactly the sides that are not folds — a table
// that breaks any of this is refused, so nothing is folded, drawn or printed
// from a figure that does not describe a net.
#pragma once

#include <compare>
#include <stdexcept>
#include <vector>

#include "figures/net_figures.h"

namespace folding {

// The figure's scale: offsets of 100 px make one square.
inline constexpr int kFigureSquare = 100;

// A square of the net grid: column to the right, row downwards, as in the
// figure table.
struct Cell {
  int column;
  int row;
  auto operator<=>(const Cell&) const = default;
};

// A side of a square; Top faces row − 1.
enum class Side { Top, Right, Bottom, Left };

struct SquareSide {
  Cell square;
  Side side;
  auto operator<=>(const SquareSide&) const = default;
};

struct NetShape {
  std::vector<Cell> squares;        // six, by row then column
  Cell base;                        // the painted face
  std::vector<SquareSide> folds;    // five, named from the upper/left square
  std::vector<SquareSide> outline;  // fourteen, by square then side
};

class BadNetTable : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws BadNetTable when the figure is not a net of six squares.
NetShape shape_of(const figures::NetFigure& figure);

// The net turned over: its mirror image left to right, base face included.
NetShape mirrored(const NetShape& shape);

// The square across a side, and the same side seen from that square.
Cell neighbour(const SquareSide& side);
SquareSide opposite(const SquareSide& side);

bool contains(const std::vector<Cell>& squares, Cell cell);

}  // namespace folding
