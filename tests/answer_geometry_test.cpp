// The answer data checked against the cube itself: every accepted cut unfolds
// the cube into the shape of its net, with the bottom face on the net's base
// face, and the four cuts of a net are one cut seen after quarter turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "figures/answer_data.h"

namespace {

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

// Where the quarter turn about the bottom-top axis carries each edge.
constexpr std::array<int, 12> kQuarterTurn = {2, 4, 1,  3,  7,  8,
                                              6, 5, 11, 12, 10, 9};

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

Vec Apply(const Matrix& m, const Vec& v) {
  Vec out{};
  for (int i = 0; i < 3; ++i)
    out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return out;
}

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) out[i][j] += a[i][k] * b[k][j];
  return out;
}

int Dot(const Vec& a, const Vec& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

int FaceWithNormal(const Vec& normal) {
  for (int f = 0; f < 6; ++f)
    if (kFaces[f].normal == normal) return f;
  return -1;
}

// The two faces that meet at edge k.
std::vector<int> FacesOfEdge(int edge) {
  std::vector<int> faces;
  for (int f = 0; f < 6; ++f)
    for (int e : kFaces[f].edges)
      if (e == edge) faces.push_back(f);
  return faces;
}

int EdgeBetween(int face_a, int face_b) {
  for (int edge = 1; edge <= 12; ++edge)
    if (FacesOfEdge(edge) ==
        std::vector<int>{std::min(face_a, face_b), std::max(face_a, face_b)})
      return edge;
  return 0;
}

// Tipping the cube over its lower edge towards (dx, dy) on the ground: the
// side facing that way comes to lie face down.
Matrix Tip(int dx, int dy) {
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
std::optional<std::array<Cell, 6>> Unfold(const Cuts& cuts) {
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
Shape NetAtOrigin(const NetShape& net, const GridSymmetry& symmetry) {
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

Match Compare(const std::array<Cell, 6>& cells, const NetShape& net) {
  Shape unfolded(cells.begin(), cells.end());
  Match match;
  if (unfolded.size() != 6) return match;  // faces overlap
  for (const GridSymmetry& symmetry : kGridSymmetries) {
    if (NetAtOrigin(net, symmetry) != unfolded) continue;
    (symmetry.mirrors() ? match.mirrored : match.direct) = true;
  }
  return match;
}

Cuts Turned(const Cuts& cuts, const std::array<int, 12>& turn) {
  Cuts out;
  for (int edge = 1; edge <= 12; ++edge)
    if (cuts[edge - 1]) out.set(turn[edge - 1] - 1);
  return out;
}

struct Pattern {
  int net;  // 1..11
  int j;    // 1..4
  std::string text;
  Cuts cuts;
};

std::string InEdgeOrder(const Cuts& cuts) {
  std::string text;
  for (int edge = 1; edge <= 12; ++edge) text += cuts[edge - 1] ? '1' : '0';
  return text;
}

std::string Describe(const Pattern& p) {
  return "net " + std::to_string(p.net) + " pattern " + std::to_string(p.j) +
         " \"" + p.text + "\"";
}

// The answer data split at its commas, in stored order.
std::vector<Pattern> Patterns() {
  std::vector<Pattern> patterns;
  for (std::size_t row = 0; row < figures::kAnswerData.size(); ++row) {
    std::string_view rest = figures::kAnswerData[row];
    for (int j = 1; !rest.empty() || j == 1; ++j) {
      std::size_t comma = rest.find(',');
      std::string text(rest.substr(0, comma));
      rest = comma == std::string_view::npos ? std::string_view{}
                                             : rest.substr(comma + 1);
      Cuts cuts;
      for (std::size_t k = 0; k < text.size() && k < 12; ++k)
        cuts[k] = text[k] == '1';
      patterns.push_back({.net = static_cast<int>(row) + 1,
                          .j = j,
                          .text = text,
                          .cuts = cuts});
    }
  }
  return patterns;
}

TEST(CubeModel, EveryEdgeJoinsTwoNeighbouringFaces) {
  for (int edge = 1; edge <= 12; ++edge) {
    std::vector<int> faces = FacesOfEdge(edge);
    ASSERT_EQ(faces.size(), 2u) << "edge " << edge;
    EXPECT_EQ(Dot(kFaces[faces[0]].normal, kFaces[faces[1]].normal), 0)
        << "edge " << edge;
  }
}

TEST(AnswerGeometry, DataHoldsFourPatternsOfTwelveFlagsPerNet) {
  std::vector<Pattern> patterns = Patterns();
  ASSERT_EQ(patterns.size(), 44u);
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    EXPECT_EQ(patterns[i].net, static_cast<int>(i / 4) + 1)
        << Describe(patterns[i]);
    EXPECT_EQ(patterns[i].j, static_cast<int>(i % 4) + 1)
        << Describe(patterns[i]);
    EXPECT_EQ(patterns[i].text.size(), 12u) << Describe(patterns[i]);
    EXPECT_EQ(patterns[i].text.find_first_not_of("01"), std::string::npos)
        << Describe(patterns[i]);
  }
}

TEST(AnswerGeometry, EveryPatternCutsSevenEdges) {
  for (const Pattern& p : Patterns())
    EXPECT_EQ(p.cuts.count(), 7u) << Describe(p);
}

TEST(AnswerGeometry, JoinedEdgesHoldTheSixFacesTogetherWithoutALoop) {
  for (const Pattern& p : Patterns()) {
    std::array<int, 6> group = {0, 1, 2, 3, 4, 5};
    auto root = [&](int f) {
      while (group[f] != f) f = group[f];
      return f;
    };
    int merges = 0;
    bool loop = false;
    for (int edge = 1; edge <= 12; ++edge) {
      if (p.cuts[edge - 1]) continue;
      std::vector<int> faces = FacesOfEdge(edge);
      int a = root(faces[0]), b = root(faces[1]);
      if (a == b)
        loop = true;
      else
        group[a] = b, ++merges;
    }
    EXPECT_FALSE(loop) << Describe(p);
    EXPECT_EQ(merges, 5) << Describe(p)
                         << ": the joined edges leave faces apart";
  }
}

TEST(AnswerGeometry, EveryPatternUnfoldsIntoItsNetOnItsBaseFace) {
  for (const Pattern& p : Patterns()) {
    std::optional<std::array<Cell, 6>> cells = Unfold(p.cuts);
    ASSERT_TRUE(cells.has_value()) << Describe(p) << " does not unfold";
    Match match = Compare(*cells, kNets[p.net - 1]);
    EXPECT_TRUE(match.direct || match.mirrored)
        << Describe(p) << " unfolds into another shape";
  }
}

// Seen from above, with the bottom face flat, each accepted cut unfolds into
// its net turned, never mirrored; and every cut that does so is accepted.
// A cut that unfolds into the mirror image of an asymmetric net is refused.
TEST(AnswerGeometry,
     AcceptedCutsAreExactlyThoseThatUnfoldIntoTheNetUnmirrored) {
  std::array<std::set<unsigned long>, 11> listed;
  for (const Pattern& p : Patterns())
    listed[p.net - 1].insert(p.cuts.to_ulong());
  for (unsigned long bits = 0; bits < 4096; ++bits) {
    Cuts cuts(bits);
    std::optional<std::array<Cell, 6>> cells = Unfold(cuts);
    for (int net = 1; net <= 11; ++net) {
      bool direct = cells && Compare(*cells, kNets[net - 1]).direct;
      EXPECT_EQ(direct, listed[net - 1].count(bits) == 1)
          << "net " << net << ", cuts " << InEdgeOrder(cuts);
    }
  }
}

TEST(AnswerGeometry, QuarterTurnFollowsTheCube) {
  // A quarter turn about the vertical axis: back-left to front-left.
  const Matrix turn = {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
  for (int edge = 1; edge <= 12; ++edge) {
    std::vector<int> faces = FacesOfEdge(edge);
    int a = FaceWithNormal(Apply(turn, kFaces[faces[0]].normal));
    int b = FaceWithNormal(Apply(turn, kFaces[faces[1]].normal));
    EXPECT_EQ(EdgeBetween(a, b), kQuarterTurn[edge - 1]) << "edge " << edge;
  }
}

TEST(AnswerGeometry, EachPatternIsThePreviousOneTurned) {
  std::vector<Pattern> patterns = Patterns();
  ASSERT_EQ(patterns.size(), 44u);
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    const Pattern& p = patterns[i];
    const Pattern& next = patterns[p.j == 4 ? i - 3 : i + 1];
    EXPECT_EQ(Turned(p.cuts, kQuarterTurn), next.cuts)
        << Describe(p) << " turned";
  }
}

TEST(AnswerGeometry, AllFortyFourPatternsDiffer) {
  std::set<std::string> seen;
  for (const Pattern& p : Patterns())
    EXPECT_TRUE(seen.insert(p.text).second) << Describe(p);
  EXPECT_EQ(seen.size(), 44u);
}

}  // namespace
