// A net of the figures folded into the cube the program draws: where each
// of its squares, outline corners and outline edges lands on the cube.
//
// The net lies as on the screen: the opened cube on the desk, its coloured
// face down and its back towards the top of the page, the inside of its
// faces seen (Seen::Inside). Corners of the cube are the cube figure's,
// {0, 1}³ with x to the right, y away from the viewer and z up; faces are
// figures::kCubeFaces' and edges the figure's edge numbers.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <vector>

#include "figures/figure_types.h"
#include "game/folding/net_folding.h"
#include "game/folding/net_shape.h"

namespace folding {

// A corner of the net's outline and the cube corner it lands on.
struct OutlineCorner {
  figures::Offset at;  // in the net figure, from its drawing origin
  Point3 corner;
};

// One square's side on the outline, from corner `from` to corner `to`
// (indices into the corners), and the outline edge it meets once folded.
struct OutlineEdge {
  SquareSide side;
  int from;
  int to;
  int partner;    // index into the edges
  int cube_edge;  // the cube figure's edge number, 1..12
};

struct FoldedSquare {
  Cell square;
  int face;      // in figures::kCubeFaces
  int opposite;  // the square on the opposite face, index into the squares
  // The square it is unfolded from, across a fold, on the way to the base
  // square (index into the squares; the base square names itself), and
  // that fold as a side of this square.
  int hangs_on;
  Side hinge;
  FacePlacement placement;
};

struct NetOnCube {
  int net;  // 1..11
  NetShape shape;
  std::vector<FoldedSquare> squares;  // six, in the order of shape.squares
  int base;                           // index of the base square
  // The squares from the base outwards, each after the one it hangs on.
  std::vector<int> unfolding_order;
  // Fourteen, clockwise on the page from the outline's top-left corner:
  // edge i runs from corner i to corner i + 1 (the last back to the first).
  std::vector<OutlineCorner> corners;
  std::vector<OutlineEdge> edges;
  // The cube edge each fold lies on, in the order of shape.folds: the
  // edges left joined.
  std::vector<int> fold_edges;
};

// Net 1..11 of figures::kNetFigures. Throws BadNetTable when its table does
// not fold into a cube.
NetOnCube fold_net(int net);

// Where each face (in figures::kCubeFaces order) lands, as an index into
// the squares, when the cube cut along `cuts` (bit k − 1: edge k) opens
// into this net with its bottom face on the base square; empty when these
// cuts do not open the cube so. The cuts are the glued edges of the net
// with the cube turned a number of quarters about its upright axis.
std::optional<std::array<int, 6>> squares_of_faces(const NetOnCube& net,
                                                   const std::bitset<12>& cuts);

}  // namespace folding
