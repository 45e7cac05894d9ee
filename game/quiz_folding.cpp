// The quiz's folding: what meets on the cube from the folding model, and
// the squares turned up about their hinges for the picture.
#include "game/quiz_folding.h"

#include <cmath>
#include <numbers>

#include "game/folding/net_on_cube.h"

namespace game {

namespace {

Vector3 operator+(Vector3 a, Vector3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3 operator-(Vector3 a, Vector3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 operator*(double k, Vector3 a) { return {k * a.x, k * a.y, k * a.z}; }

Vector3 cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

int index_of(const std::array<Square, 6>& squares, Square s) {
  for (int i = 0; i < 6; ++i)
    if (squares[i] == s) return i;
  return -1;
}

// The square's inward normal: towards the inside of the cube.
Vector3 inward(const SquarePlace& p) {
  return cross(p.along_column, p.along_row);
}

// The place of a square next to `parent` (one step of column or row away),
// turned up by `angle` about the side they share.
SquarePlace turned(const SquarePlace& parent, int columns, int rows,
                   double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const Vector3 in = inward(parent);
  SquarePlace child = parent;
  if (columns == 1) {
    child.origin = parent.origin + parent.along_column;
    child.along_column = c * parent.along_column + s * in;
  } else if (columns == -1) {
    child.along_column = c * parent.along_column - s * in;
    child.origin = parent.origin - child.along_column;
  } else if (rows == 1) {
    child.origin = parent.origin + parent.along_row;
    child.along_row = c * parent.along_row + s * in;
  } else {
    child.along_row = c * parent.along_row - s * in;
    child.origin = parent.origin - child.along_row;
  }
  return child;
}

// The order the squares are reached from the base, each after its hinge.
std::array<int, 6> reach_order(const NetFolding& f) {
  std::array<int, 6> order{};
  order[0] = f.base;
  int count = 1;
  for (int next = 0; next < count; ++next)
    for (int i = 0; i < 6; ++i)
      if (i != f.base && f.hangs_from[i] == order[next]) order[count++] = i;
  return order;
}

}  // namespace

std::array<SquarePlace, 6> places_at(const NetFolding& folding,
                                     double fraction) {
  const double angle = fraction * std::numbers::pi / 2;
  std::array<SquarePlace, 6> places{};
  places[folding.base] = {
      .origin = {0, 0, 0}, .along_column = {1, 0, 0}, .along_row = {0, 1, 0}};
  for (const int i : reach_order(folding)) {
    if (i == folding.base) continue;
    const int parent = folding.hangs_from[i];
    places[i] =
        turned(places[parent],
               folding.squares[i].column - folding.squares[parent].column,
               folding.squares[i].row - folding.squares[parent].row, angle);
  }
  return places;
}

Vector3 point_on(const SquarePlace& place, const Square& square,
                 GridPoint point) {
  return place.origin +
         static_cast<double>(point.column - square.column) *
             place.along_column +
         static_cast<double>(point.row - square.row) * place.along_row;
}

NetFolding fold_net(int net) {
  const folding::NetOnCube cube = folding::fold_net(net);
  NetFolding f;
  for (std::size_t i = 0; i < f.squares.size() && i < cube.squares.size();
       ++i) {
    const folding::FoldedSquare& s = cube.squares[i];
    f.squares[i] = {s.square.column, s.square.row};
    f.hangs_from[i] = s.hangs_on;
    f.opposites[i] = s.opposite;
  }
  f.base = cube.base;
  f.opposite = f.opposites[f.base];
  for (const folding::OutlineCorner& corner : cube.corners) {
    f.corners.push_back({corner.at.dx / folding::kFigureSquare,
                         corner.at.dy / folding::kFigureSquare});
    f.cube_corner.push_back(corner.corner.x + 2 * corner.corner.y +
                            4 * corner.corner.z);
  }
  for (const folding::OutlineEdge& edge : cube.edges)
    f.sides.push_back({.from = edge.from,
                       .to = edge.to,
                       .square = index_of(f.squares, {edge.side.square.column,
                                                      edge.side.square.row}),
                       .partner = edge.partner});
  return f;
}

int opposite_of(const NetFolding& folding, int square) {
  return folding.opposites[square];
}

std::vector<int> corners_meeting(const NetFolding& folding, int corner) {
  std::vector<int> meeting;
  for (std::size_t i = 0; i < folding.corners.size(); ++i)
    if (static_cast<int>(i) != corner &&
        folding.cube_corner[i] == folding.cube_corner[corner])
      meeting.push_back(static_cast<int>(i));
  return meeting;
}

}  // namespace game
