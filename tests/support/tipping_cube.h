// The cube as a solid, for tests: faces by their outward normals and edges,
// the eleven nets as squares, and the unfolding made by tipping the cube over
// its edges on the ground. It knows nothing of the program's own tables but
// the edge numbers, so tests can check those tables against it.
#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace tipping_cube {

using Vec = std::array<int, 3>;
using Matrix = std::array<Vec, 3>;
using Cuts = std::bitset<12>;      // bit k - 1 set: edge k cut
using Cell = std::pair<int, int>;  // (column, row), rows growing down the page
using Shape = std::set<Cell>;

// The cube of the figure: x to the right, y away from the viewer, z up.
struct CubeFace {
  std::string_view name;
  Vec normal;  // outwards
  std::array<int, 4> edges;
};

constexpr std::array<CubeFace, 6> kFaces = {{
    {.name = "top", .normal = {0, 0, 1}, .edges = {5, 6, 7, 8}},
    {.name = "bottom", .normal = {0, 0, -1}, .edges = {9, 10, 11, 12}},
    {.name = "front", .normal = {0, -1, 0}, .edges = {1, 2, 7, 11}},
    {.name = "back", .normal = {0, 1, 0}, .edges = {3, 4, 8, 12}},
    {.name = "left", .normal = {-1, 0, 0}, .edges = {1, 3, 5, 9}},
    {.name = "right", .normal = {1, 0, 0}, .edges = {2, 4, 6, 10}},
}};
constexpr int kBottom = 1;

// A net as drawn: its six squares and, among them, its base face.
struct NetShape {
  std::array<Cell, 6> squares;
  Cell base;
};

// Squares (column, row), then the base face.
constexpr std::array<NetShape, 11> kNets = {{
    {{{{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}, {3, 1}}}, {0, 1}},   // net 1
    {{{{1, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}}}, {0, 1}},   // net 2
    {{{{2, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}}}, {0, 1}},   // net 3
    {{{{3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}}}, {0, 1}},   // net 4
    {{{{1, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {1, 2}}}, {0, 1}},   // net 5
    {{{{2, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {1, 2}}}, {0, 1}},   // net 6
    {{{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}, {1, 2}}}, {1, 1}},   // net 7
    {{{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 2}}}, {1, 1}},   // net 8
    {{{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}, {2, 2}}}, {1, 1}},   // net 9
    {{{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}}}, {1, 1}},   // net 10
    {{{{1, 1}, {2, 1}, {3, 1}, {-1, 2}, {0, 2}, {1, 2}}}, {1, 1}},  // net 11
}};

// The eight turns and mirrorings of the grid, as 2 × 2 matrices.
struct GridSymmetry {
  int xx, xy, yx, yy;
  bool mirrors() const { return xx * yy - xy * yx < 0; }
  Cell operator()(Cell c) const {
    return {xx * c.first + xy * c.second, yx * c.first + yy * c.second};
  }
};

constexpr std::array<GridSymmetry, 8> kGridSymmetries = {{
    {.xx = 1, .xy = 0, .yx = 0, .yy = 1},    // as drawn
    {.xx = 0, .xy = -1, .yx = 1, .yy = 0},   // a quarter turn
    {.xx = -1, .xy = 0, .yx = 0, .yy = -1},  // a half turn
    {.xx = 0, .xy = 1, .yx = -1, .yy = 0},   // three quarter turns
    {.xx = -1, .xy = 0, .yx = 0, .yy = 1},   // mirrored left to right
    {.xx = 1, .xy = 0, .yx = 0, .yy = -1},   // mirrored top to bottom
    {.xx = 0, .xy = 1, .yx = 1, .yy = 0},    // mirrored about a diagonal
    {.xx = 0, .xy = -1, .yx = -1, .yy = 0},  // mirrored about the other one
}};

inline Vec Apply(const Matrix& m, const Vec& v) {
  Vec out{};
  for (int i = 0; i < 3; ++i)
    out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return out;
}

inline Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) out[i][j] += a[i][k] * b[k][j];
  return out;
}

inline int Dot(const Vec& a, const Vec& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline int FaceWithNormal(const Vec& normal) {
  for (int f = 0; f < 6; ++f)
    if (kFaces[f].normal == normal) return f;
  return -1;
}

// The two faces that meet at edge k.
inline std::vector<int> FacesOfEdge(int edge) {
  std::vector<int> faces;
  for (int f = 0; f < 6; ++f)
    for (int e : kFaces[f].edges)
      if (e == edge) faces.push_back(f);
  return faces;
}

inline int EdgeBetween(int face_a, int face_b) {
  for (int edge = 1; edge <= 12; ++edge)
    if (FacesOfEdge(edge) ==
        std::vector<int>{std::min(face_a, face_b), std::max(face_a, face_b)})
      return edge;
  return 0;
}

// Tipping the cube over its lower edge towards (dx, dy) on the ground: the
// side facing that way comes to lie face down.
inline Matrix Tip(int dx, int dy) {
  if (dx == 1) return {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}};
  if (dx == -1) return {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  if (dy == 1) return {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}};
  return {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};
}

// Unfolds the cube along the cuts, bottom face kept flat, by tipping it
// across each joined edge from the bottom face outwards; a face lands where
// the cube lies when it is face down. Returns the cell of each face, seen from
// above with the back of the cube towards the top of the page, or nothing
// unless the five joined edges reach every face.
inline std::optional<std::array<Cell, 6>> Unfold(const Cuts& cuts) {
  if (cuts.count() != 7) return std::nullopt;
  struct Placed {
    bool done = false;
    Matrix orientation{};  // cube directions to ground directions
    int x = 0, y = 0;  // on the ground: x as the cube's, y away from the viewer
  };
  std::array<Placed, 6> placed{};
  placed[kBottom] = {.done = true,
                     .orientation = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};
  std::vector<int> pending = {kBottom};
  int reached = 1;
  while (!pending.empty()) {
    int face = pending.back();
    pending.pop_back();
    for (int edge : kFaces[face].edges) {
      if (cuts[edge - 1]) continue;
      std::vector<int> ends = FacesOfEdge(edge);
      int next = ends[0] == face ? ends[1] : ends[0];
      if (placed[next].done) continue;
      const Placed& from = placed[face];
      Vec towards = Apply(from.orientation, kFaces[next].normal);
      Matrix orientation =
          Multiply(Tip(towards[0], towards[1]), from.orientation);
      if (Apply(orientation, kFaces[next].normal) != Vec{0, 0, -1})
        return std::nullopt;
      placed[next] = {.done = true,
                      .orientation = orientation,
                      .x = from.x + towards[0],
                      .y = from.y + towards[1]};
      pending.push_back(next);
      ++reached;
    }
  }
  if (reached != 6) return std::nullopt;
  std::array<Cell, 6> cells{};
  for (int f = 0; f < 6; ++f) cells[f] = {placed[f].x, -placed[f].y};
  return cells;
}

// The net turned or mirrored by `symmetry`, moved so that its base face
// lies at (0, 0), where the unfolding keeps the bottom face.
inline Shape NetAtOrigin(const NetShape& net, const GridSymmetry& symmetry) {
  Cell base = symmetry(net.base);
  Shape shape;
  for (Cell square : net.squares) {
    Cell c = symmetry(square);
    shape.insert({c.first - base.first, c.second - base.second});
  }
  return shape;
}

struct Match {
  bool direct = false;    // the net turned
  bool mirrored = false;  // the net mirrored
};

inline Match Compare(const std::array<Cell, 6>& cells, const NetShape& net) {
  Shape unfolded(cells.begin(), cells.end());
  Match match;
  if (unfolded.size() != 6) return match;  // faces overlap
  for (const GridSymmetry& symmetry : kGridSymmetries) {
    if (NetAtOrigin(net, symmetry) != unfolded) continue;
    (symmetry.mirrors() ? match.mirrored : match.direct) = true;
  }
  return match;
}

}  // namespace tipping_cube
