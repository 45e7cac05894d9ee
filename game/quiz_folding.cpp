// The quiz's folding: the outline walked clockwise, the squares turned up
// about their hinges.
#include "game/quiz_folding.h"

#include <cmath>
#include <numbers>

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

int cube_corner_of(Vector3 p) {
  const auto bit = [](double v) { return std::lround(v) != 0 ? 1 : 0; };
  return bit(p.x) + 2 * bit(p.y) + 4 * bit(p.z);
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
  const NetSquares& squares = net_squares(net);
  NetFolding f;
  f.squares = squares.squares;
  f.base = index_of(f.squares, squares.base);
  // Hinges: the squares reached first from the base, breadth first, so
  // that each square hangs from its neighbour nearest the base.
  f.hangs_from.fill(-1);
  f.hangs_from[f.base] = f.base;
  std::vector<int> queue = {f.base};
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const Square at = f.squares[queue[next]];
    for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int i = index_of(f.squares, {at.column + dc, at.row + dr});
      if (i < 0 || f.hangs_from[i] >= 0) continue;
      f.hangs_from[i] = queue[next];
      queue.push_back(i);
    }
  }

  // The outline: every square side no other square shares, clockwise on the
  // page, chained end to start from the top-left corner.
  struct Directed {
    GridPoint from, to;
    int square;
  };
  std::vector<Directed> open;
  for (int i = 0; i < 6; ++i) {
    const Square s = f.squares[i];
    const GridPoint tl{s.column, s.row}, tr{s.column + 1, s.row},
        br{s.column + 1, s.row + 1}, bl{s.column, s.row + 1};
    if (index_of(f.squares, {s.column, s.row - 1}) < 0)
      open.push_back({tl, tr, i});
    if (index_of(f.squares, {s.column + 1, s.row}) < 0)
      open.push_back({tr, br, i});
    if (index_of(f.squares, {s.column, s.row + 1}) < 0)
      open.push_back({br, bl, i});
    if (index_of(f.squares, {s.column - 1, s.row}) < 0)
      open.push_back({bl, tl, i});
  }
  std::size_t first = 0;
  for (std::size_t i = 1; i < open.size(); ++i) {
    const GridPoint a = open[i].from, b = open[first].from;
    if (a.row < b.row || (a.row == b.row && a.column < b.column)) first = i;
  }
  std::vector<Directed> walk = {open[first]};
  while (walk.size() < open.size()) {
    std::size_t next = open.size();
    for (std::size_t i = 0; i < open.size(); ++i)
      if (open[i].from == walk.back().to) next = i;
    if (next == open.size() || open[next].from == walk.front().from) break;
    walk.push_back(open[next]);
  }

  const std::array<SquarePlace, 6> folded = places_at(f, 1.0);
  for (const Directed& d : walk) {
    f.corners.push_back(d.from);
    f.cube_corner.push_back(cube_corner_of(
        point_on(folded[d.square], f.squares[d.square], d.from)));
  }
  const int n = static_cast<int>(walk.size());
  for (int i = 0; i < n; ++i)
    f.sides.push_back({.from = i,
                       .to = (i + 1) % n,
                       .square = walk[i].square,
                       .partner = -1});
  for (OutlineSide& side : f.sides) {
    const int a = f.cube_corner[side.from], b = f.cube_corner[side.to];
    for (int j = 0; j < n; ++j) {
      const OutlineSide& other = f.sides[j];
      if (&other == &side) continue;
      const int c = f.cube_corner[other.from], d = f.cube_corner[other.to];
      if ((a == c && b == d) || (a == d && b == c)) side.partner = j;
    }
  }

  f.opposite = opposite_of(f, f.base);
  return f;
}

int opposite_of(const NetFolding& folding, int square) {
  // The folded centres of opposite faces add up to the cube's centre twice.
  const std::array<SquarePlace, 6> folded = places_at(folding, 1.0);
  const auto centre = [&](int i) {
    return folded[i].origin + 0.5 * folded[i].along_column +
           0.5 * folded[i].along_row;
  };
  for (int i = 0; i < 6; ++i) {
    const Vector3 sum = centre(i) + centre(square);
    if (i != square &&
        std::abs(sum.x - 1) + std::abs(sum.y - 1) + std::abs(sum.z - 1) < 1e-6)
      return i;
  }
  return square;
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
