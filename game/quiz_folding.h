// Folding a net for the folding quiz: the corners and sides of its outline
// and what each meets on the cube, as the folding model gives them. The
// picture of the fold is the aids' opening (game/cube_opening.h).
#pragma once

#include <array>
#include <vector>

#include "game/net_squares.h"

namespace game {

// A point of the net's grid: (column, row) of a square corner.
struct GridPoint {
  int column;
  int row;
  constexpr bool operator==(const GridPoint&) const = default;
};

// One side of the outline, from one corner to the next clockwise.
struct OutlineSide {
  int from;  // corner indices into NetFolding::corners
  int to;
  int square;   // the square it bounds, an index into NetFolding::squares
  int partner;  // the outline side it meets on the folded cube
};

struct NetFolding {
  std::array<Square, 6> squares;  // as net_squares gives them
  int base = 0;                   // the index of the base square
  int opposite = 0;               // the square opposite it on the cube
  // The outline's corners clockwise on the page, from its top-left corner.
  std::vector<GridPoint> corners;
  // cube_corner[i]: the cube corner corner i lands on, x + 2y + 4z.
  std::vector<int> cube_corner;
  std::vector<OutlineSide> sides;  // sides[i] runs from corner i
  // Each square's hinge: the square it hangs from (the base names itself).
  std::array<int, 6> hangs_from{};
  std::array<int, 6> opposites{};  // the square opposite each on the cube
};

// Net 1..11, from the folding model (game/folding/net_on_cube.h).
NetFolding fold_net(int net);

// The square opposite square i on the cube.
int opposite_of(const NetFolding& folding, int square);

// The net corners that meet the corner i on the cube, i itself left out.
std::vector<int> corners_meeting(const NetFolding& folding, int corner);

}  // namespace game
