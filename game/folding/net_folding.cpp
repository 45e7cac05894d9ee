// Folding a net onto the cube, square by square across its folds.
#include "game/folding/net_folding.h"

#include <algorithm>
#include <map>

namespace folding {

namespace {

Point3 operator+(Point3 a, Point3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Point3 operator-(Point3 a) { return {-a.x, -a.y, -a.z}; }

constexpr FacePlacement base_placement(Cell square, Seen seen) {
  if (seen == Seen::Inside)  // the top of the square at the back
    return {.square = square,
            .origin = {0, 1, 0},
            .along_column = {1, 0, 0},
            .along_row = {0, -1, 0},
            .outward = {0, 0, -1}};
  return {.square = square,
          .origin = {0, 0, 0},
          .along_column = {1, 0, 0},
          .along_row = {0, 1, 0},
          .outward = {0, 0, -1}};
}

// The neighbour across `side`, turned a quarter about that side towards the
// inside of the cube: its direction away from the shared side becomes the
// old face's inward normal, and its normal the old direction across the side.
FacePlacement folded_over(const FacePlacement& f, Side side, Cell square) {
  FacePlacement n = f;
  n.square = square;
  const Point3 inward = -f.outward;
  switch (side) {
    case Side::Right:  // the neighbour's u = 0 lies on the old u = 1
      n.origin = f.origin + f.along_column;
      n.along_column = inward;
      n.outward = f.along_column;
      break;
    case Side::Left:  // the neighbour's u = 1 lies on the old u = 0
      n.origin = f.origin + inward;
      n.along_column = f.outward;
      n.outward = -f.along_column;
      break;
    case Side::Bottom:
      n.origin = f.origin + f.along_row;
      n.along_row = inward;
      n.outward = f.along_row;
      break;
    case Side::Top:
      n.origin = f.origin + inward;
      n.along_row = f.outward;
      n.outward = -f.along_row;
      break;
  }
  return n;
}

}  // namespace

CubeEdge cube_edge_of(const FacePlacement& f, Side side) {
  const Point3 o = f.origin;
  const Point3 u = f.along_column;
  const Point3 v = f.along_row;
  Point3 a{}, b{};
  switch (side) {
    case Side::Top:
      a = o;
      b = o + u;
      break;
    case Side::Right:
      a = o + u;
      b = o + u + v;
      break;
    case Side::Bottom:
      a = o + v;
      b = o + u + v;
      break;
    case Side::Left:
      a = o;
      b = o + v;
      break;
  }
  if (b < a) std::swap(a, b);
  return {a, b};
}

Folding fold(const NetShape& shape, Seen seen) {
  std::map<Cell, FacePlacement> placed = {
      {shape.base, base_placement(shape.base, seen)}};
  std::vector<Cell> frontier = {shape.base};
  while (!frontier.empty()) {
    const Cell from = frontier.back();
    frontier.pop_back();
    for (const SquareSide& fold_line : shape.folds) {
      for (const SquareSide& s : {fold_line, opposite(fold_line)}) {
        if (s.square != from || placed.contains(neighbour(s))) continue;
        placed[neighbour(s)] = folded_over(placed[from], s.side, neighbour(s));
        frontier.push_back(neighbour(s));
      }
    }
  }

  Folding folding;
  std::vector<Point3> normals;
  for (Cell square : shape.squares) {
    const FacePlacement& face = placed.at(square);
    if (std::find(normals.begin(), normals.end(), face.outward) !=
        normals.end())
      throw BadNetTable("two squares fold onto one face of the cube");
    normals.push_back(face.outward);
    folding.faces.push_back(face);
  }

  std::map<CubeEdge, std::vector<SquareSide>> on_edge;
  for (const SquareSide& s : shape.outline)
    on_edge[cube_edge_of(placed.at(s.square), s.side)].push_back(s);
  for (const auto& [edge, sides] : on_edge) {
    if (sides.size() != 2)
      throw BadNetTable("outline sides do not meet in pairs on the cube");
    folding.pairs.push_back({sides[0], sides[1], edge});
  }
  std::sort(
      folding.pairs.begin(), folding.pairs.end(),
      [](const GluePair& p, const GluePair& q) { return p.first < q.first; });
  return folding;
}

}  // namespace folding
