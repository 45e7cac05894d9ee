// Folding a net onto the unit cube: where each square lands, and which
// outline sides meet on one cube edge.
//
// The base face lies on z = 0, x running with the net's columns and y with
// its rows (or against them, below); the other squares are folded up about
// their fold lines, one quarter turn each, so the cube stands on the base
// face in 0 ≤ x, y, z ≤ 1. The cube is the cube figure's (cube_corners.h):
// x to the right, y away from the viewer, z up.
// Every outline side then lies on a cube edge, and the fourteen outline sides
// meet in seven pairs: the pairs a glue tab must join.
#pragma once

#include <compare>
#include <vector>

#include "game/folding/net_shape.h"

namespace folding {

struct Point3 {
  int x, y, z;
  auto operator<=>(const Point3&) const = default;
};

// An edge of the unit cube, ends in order.
struct CubeEdge {
  Point3 a, b;
  auto operator<=>(const CubeEdge&) const = default;
};

// A folded square: point (u, v) of the square, 0..1 along its column and
// row, lands on origin + u·along_column + v·along_row.
struct FacePlacement {
  Cell square;
  Point3 origin;
  Point3 along_column;
  Point3 along_row;
  Point3 outward;  // the face's normal, pointing out of the cube
};

// Two outline sides that lie on one cube edge once folded.
struct GluePair {
  SquareSide first;  // the one earlier in the outline's order
  SquareSide second;
  CubeEdge edge;
};

struct Folding {
  std::vector<FacePlacement> faces;  // in the order of the net's squares
  std::vector<GluePair> pairs;       // seven, by their first side
};

// Which side of the net as it lies ends up outside the cube.
enum class Seen {
  // The side seen goes outside, the cube behind the page: a printed cut-out.
  // y runs with the rows.
  Outside,
  // The side seen goes inside, the cube rising towards the viewer: the net
  // on the screen, the opened cube lying on the desk with its coloured face
  // down and its back towards the top of the page. y runs against the rows.
  Inside,
};

// Throws BadNetTable when two squares land on one face, or the outline
// sides do not meet in pairs: the net would not close into a cube.
Folding fold(const NetShape& shape, Seen seen = Seen::Outside);

// Where the side of a folded square lies on the cube.
CubeEdge cube_edge_of(const FacePlacement& face, Side side);

}  // namespace folding
