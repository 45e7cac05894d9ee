// Rolling the cube square by square, and naming its edges by the figure.
#include "tests/print/cube_rolling.h"

#include <algorithm>
#include <array>
#include <set>

#include "figures/edge_table.h"

namespace print_test {

namespace {

using Vector = std::array<int, 3>;
using Matrix = std::array<Vector, 3>;  // rows

Vector times(const Matrix& m, const Vector& v) {
  Vector r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i] += m[i][j] * v[j];
  return r;
}

Matrix times(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

Matrix transposed(const Matrix& m) {
  Matrix r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = m[j][i];
  return r;
}

// Where the cube is: a point p of the cube's own frame (the unit cube) is at
// turn · p + shift on the desk (z up).
struct Pose {
  Matrix turn;
  Vector shift;
  bool operator==(const Pose&) const = default;
};

Vector step(Compass c) {
  switch (c) {
    case Compass::East:
      return {1, 0, 0};
    case Compass::North:
      return {0, 1, 0};
    case Compass::West:
      return {-1, 0, 0};
    case Compass::South:
      return {0, -1, 0};
  }
  return {};
}

// A quarter turn that tips the cube over towards `c`: its face towards `c`
// goes down, its top goes towards `c`.
Matrix tip(Compass c) {
  switch (c) {
    case Compass::East:
      return {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}};
    case Compass::West:
      return {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    case Compass::North:
      return {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}};
    case Compass::South:
      return {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};
  }
  return {};
}

Pose rolled(const Pose& p, DeskSquare from, Compass towards) {
  const Vector d = step(towards);
  // The pivot: the bottom edge of the cube on that side.
  const Vector pivot = {from.x + std::max(d[0], 0), from.y + std::max(d[1], 0),
                        0};
  const Matrix q = tip(towards);
  Vector shift{};
  const Vector rel = {p.shift[0] - pivot[0], p.shift[1] - pivot[1],
                      p.shift[2] - pivot[2]};
  const Vector turned = times(q, rel);
  for (int i = 0; i < 3; ++i) shift[i] = pivot[i] + turned[i];
  return {times(q, p.turn), shift};
}

// The cube's own point at desk point w.
Vector own_point(const Pose& p, const Vector& w) {
  return times(transposed(p.turn),
               Vector{w[0] - p.shift[0], w[1] - p.shift[1], w[2] - p.shift[2]});
}

// The figure draws corner (x, y, z) of the unit cube (x to the right, y away
// from the viewer, z up) at this offset: 100 px edges, depth drawn 50 px
// right and 50 px up.
figures::Offset drawn_at(const Vector& corner) {
  return {100 * corner[0] + 50 * corner[1] - 50,
          150 - 100 * corner[2] - 50 * corner[1]};
}

int edge_number(const Vector& a, const Vector& b) {
  const figures::Offset oa = drawn_at(a), ob = drawn_at(b);
  auto same = [](figures::Offset p, figures::Offset q) {
    return p.dx == q.dx && p.dy == q.dy;
  };
  for (const figures::Edge& e : figures::kEdges)
    if ((same(e.from, oa) && same(e.to, ob)) ||
        (same(e.from, ob) && same(e.to, oa)))
      return e.number;
  return 0;
}

// The side's two ends on the desk.
std::array<Vector, 2> ends(const DeskSide& s) {
  const int x = s.square.x, y = s.square.y;
  switch (s.side) {
    case Compass::East:
      return {{{x + 1, y, 0}, {x + 1, y + 1, 0}}};
    case Compass::North:
      return {{{x, y + 1, 0}, {x + 1, y + 1, 0}}};
    case Compass::West:
      return {{{x, y, 0}, {x, y + 1, 0}}};
    case Compass::South:
      return {{{x, y, 0}, {x + 1, y, 0}}};
  }
  return {};
}

DeskSquare across(const DeskSide& s) {
  const Vector d = step(s.side);
  return {s.square.x + d[0], s.square.y + d[1]};
}

constexpr Compass kCompass[] = {Compass::East, Compass::North, Compass::West,
                                Compass::South};

}  // namespace

std::optional<std::map<DeskSide, int>> roll_cube(
    const std::vector<DeskSquare>& squares, DeskSquare base) {
  const std::set<DeskSquare> net(squares.begin(), squares.end());
  if (!net.contains(base)) return std::nullopt;
  const Matrix identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  std::map<DeskSquare, Pose> poses = {{base, {identity, {base.x, base.y, 0}}}};
  std::vector<DeskSquare> to_visit = {base};
  while (!to_visit.empty()) {
    const DeskSquare from = to_visit.back();
    to_visit.pop_back();
    for (Compass c : kCompass) {
      const DeskSquare next = across({from, c});
      if (!net.contains(next)) continue;
      const Pose pose = rolled(poses.at(from), from, c);
      if (const auto known = poses.find(next); known != poses.end()) {
        if (!(known->second == pose)) return std::nullopt;  // a ring
        continue;
      }
      poses[next] = pose;
      to_visit.push_back(next);
    }
  }
  if (poses.size() != net.size()) return std::nullopt;

  // Each square takes the face the cube stood on there.
  std::set<Vector> faces;
  for (const auto& [square, pose] : poses)
    faces.insert(times(transposed(pose.turn), Vector{0, 0, -1}));
  if (faces.size() != net.size()) return std::nullopt;

  std::map<DeskSide, int> edges;
  for (const auto& [square, pose] : poses)
    for (Compass c : kCompass) {
      const DeskSide side{square, c};
      if (net.contains(across(side))) continue;
      const auto [a, b] = ends(side);
      const int number = edge_number(own_point(pose, a), own_point(pose, b));
      if (number == 0) return std::nullopt;
      edges[side] = number;
    }
  return edges;
}

std::string cut_pattern(const std::vector<int>& edges) {
  std::string pattern(figures::kEdgeCount, '0');
  for (int e : edges)
    if (figures::is_edge_number(e)) pattern[e - 1] = '1';
  return pattern;
}

}  // namespace print_test
