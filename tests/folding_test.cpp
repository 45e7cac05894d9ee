// The folding model against a cube rolled over each net on the desk: where
// every outline corner, outline edge and square of every net lands, and
// which cuts open the cube into which net.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "figures/answer_data.h"
#include "figures/cube_faces.h"
#include "game/cut_reading.h"
#include "game/folding/net_on_cube.h"
#include "tests/support/tipping_cube.h"

namespace {

using tipping_cube::Apply;
using tipping_cube::Matrix;
using tipping_cube::Vec;

Matrix transposed(const Matrix& m) {
  Matrix t{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = m[j][i];
  return t;
}

// A corner of the page's grid of squares: (column, row), rows down the page.
using GridPoint = std::pair<int, int>;

// The cube rolled over a net lying on the desk: it stands on the base
// square, then tips over the edge between two squares onto the next, so
// that the face coming down on a square is the face that square folds to.
// Squares hold the cube's turn there: its own directions to the desk's
// (x to the right, y away from the viewer, that is up the page, z up).
struct RolledNet {
  std::map<tipping_cube::Cell, Matrix> turn;  // by square (column, row)

  // The corner of the cube (each coordinate 0 or 1) that lands on a corner
  // of `square` when the cube stands there.
  Vec corner_at(tipping_cube::Cell square, GridPoint p) const {
    // Twice the desk point less twice the middle of the cube standing on
    // the square (the square's cell is x c..c + 1, y −r − 1..−r).
    const Vec twice = {2 * p.first - (2 * square.first + 1),
                       -2 * p.second - (-2 * square.second - 1), -1};
    const Vec own = Apply(transposed(turn.at(square)), twice);
    return {(own[0] + 1) / 2, (own[1] + 1) / 2, (own[2] + 1) / 2};
  }

  // The face lying on the square, in tipping_cube::kFaces.
  int face_at(tipping_cube::Cell square) const {
    return tipping_cube::FaceWithNormal(
        Apply(transposed(turn.at(square)), Vec{0, 0, -1}));
  }
};

RolledNet roll(const tipping_cube::NetShape& net) {
  RolledNet rolled;
  rolled.turn[net.base] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  std::vector<tipping_cube::Cell> to_visit = {net.base};
  while (!to_visit.empty()) {
    const tipping_cube::Cell from = to_visit.back();
    to_visit.pop_back();
    // On the desk: right, left, up the page, down the page.
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const tipping_cube::Cell next = {from.first + dx, from.second - dy};
      if (std::find(net.squares.begin(), net.squares.end(), next) ==
              net.squares.end() ||
          rolled.turn.contains(next))
        continue;
      rolled.turn[next] =
          tipping_cube::Multiply(tipping_cube::Tip(dx, dy), rolled.turn[from]);
      to_visit.push_back(next);
    }
  }
  return rolled;
}

// The faces of the cube whose planes hold a corner.
std::set<int> faces_through(Vec corner) {
  std::set<int> faces;
  for (int f = 0; f < 6; ++f) {
    const Vec& n = tipping_cube::kFaces[f].normal;
    const int along = tipping_cube::Dot(n, corner);
    if (along == std::max({n[0], n[1], n[2]})) faces.insert(f);
  }
  return faces;
}

// The edge number between two corners, from the faces both lie on.
int edge_between(Vec a, Vec b) {
  std::vector<int> common;
  const std::set<int> fa = faces_through(a), fb = faces_through(b);
  std::set_intersection(fa.begin(), fa.end(), fb.begin(), fb.end(),
                        std::back_inserter(common));
  if (common.size() != 2) return 0;
  return tipping_cube::EdgeBetween(common[0], common[1]);
}

Vec as_vec(folding::Point3 p) { return {p.x, p.y, p.z}; }

tipping_cube::Cell as_cell(folding::Cell c) { return {c.column, c.row}; }

GridPoint as_grid(figures::Offset o) {
  EXPECT_EQ(o.dx % figures::kNetSquare, 0);
  EXPECT_EQ(o.dy % figures::kNetSquare, 0);
  return {o.dx / figures::kNetSquare, o.dy / figures::kNetSquare};
}

// The figure's name of each face, as the tipping cube names them.
int tipping_face_of(int cube_face) {
  for (int f = 0; f < 6; ++f)
    if (tipping_cube::kFaces[f].name == figures::kCubeFaces[cube_face].name)
      return f;
  return -1;
}

// The square of a net holding a point of the grid at its corner, any one.
tipping_cube::Cell square_at(const tipping_cube::NetShape& net, GridPoint p) {
  for (tipping_cube::Cell s : net.squares)
    if ((p.first == s.first || p.first == s.first + 1) &&
        (p.second == s.second || p.second == s.second + 1))
      return s;
  ADD_FAILURE() << "no square at (" << p.first << ", " << p.second << ")";
  return net.squares[0];
}

class EveryNet : public testing::TestWithParam<int> {
 protected:
  const tipping_cube::NetShape& shape() const {
    return tipping_cube::kNets[GetParam() - 1];
  }
};

// Fourteen corners, every grid point of the net once, each landing where the
// rolled cube puts it; every square sharing that point agrees; all eight
// cube corners are met.
TEST_P(EveryNet, OutlineCornersLandWhereTheRolledCubePutsThem) {
  const folding::NetOnCube net = folding::fold_net(GetParam());
  const RolledNet rolled = roll(shape());
  ASSERT_EQ(net.corners.size(), 14u);
  std::set<GridPoint> points;
  for (tipping_cube::Cell s : shape().squares)
    for (int dx = 0; dx <= 1; ++dx)
      for (int dy = 0; dy <= 1; ++dy)
        points.insert({s.first + dx, s.second + dy});
  std::set<GridPoint> listed;
  std::map<Vec, std::set<GridPoint>> meeting;
  for (const folding::OutlineCorner& c : net.corners) {
    const GridPoint p = as_grid(c.at);
    listed.insert(p);
    for (tipping_cube::Cell s : shape().squares) {
      if ((p.first == s.first || p.first == s.first + 1) &&
          (p.second == s.second || p.second == s.second + 1)) {
        EXPECT_EQ(as_vec(c.corner), rolled.corner_at(s, p))
            << "corner (" << p.first << ", " << p.second << ")";
      }
    }
    meeting[as_vec(c.corner)].insert(p);
  }
  EXPECT_EQ(listed, points);
  EXPECT_EQ(meeting.size(), 8u);
  // Which corners meet: the rolled cube's grouping of the same points.
  std::map<Vec, std::set<GridPoint>> rolled_meeting;
  for (const GridPoint& p : points)
    rolled_meeting[rolled.corner_at(square_at(shape(), p), p)].insert(p);
  EXPECT_EQ(meeting, rolled_meeting);
}

// The edges run round the outline corner to corner, each on the cube edge
// the rolled cube puts it on, and meet in seven pairs, each pair the two
// outline edges on one cube edge; the folds lie on the other five.
TEST_P(EveryNet, OutlineEdgesMeetInPairsOnTheRolledCubesEdges) {
  const folding::NetOnCube net = folding::fold_net(GetParam());
  const RolledNet rolled = roll(shape());
  ASSERT_EQ(net.edges.size(), 14u);
  std::map<int, std::set<int>> on_cube_edge;
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE("edge " + std::to_string(i));
    const folding::OutlineEdge& e = net.edges[i];
    EXPECT_EQ(e.from, i);
    EXPECT_EQ(e.to, (i + 1) % 14);
    const GridPoint a = as_grid(net.corners[e.from].at);
    const GridPoint b = as_grid(net.corners[e.to].at);
    EXPECT_EQ(std::abs(a.first - b.first) + std::abs(a.second - b.second), 1);
    const tipping_cube::Cell square = as_cell(e.side.square);
    const int rolled_edge =
        edge_between(rolled.corner_at(square, a), rolled.corner_at(square, b));
    EXPECT_NE(rolled_edge, 0);
    EXPECT_EQ(e.cube_edge, rolled_edge);
    on_cube_edge[rolled_edge].insert(i);
    ASSERT_GE(e.partner, 0);
    ASSERT_LT(e.partner, 14);
    EXPECT_NE(e.partner, i);
    EXPECT_EQ(net.edges[e.partner].partner, i);
  }
  EXPECT_EQ(on_cube_edge.size(), 7u);
  for (const auto& [edge, sides] : on_cube_edge) {
    ASSERT_EQ(sides.size(), 2u) << "cube edge " << edge;
    EXPECT_EQ(net.edges[*sides.begin()].partner, *sides.rbegin());
  }
  std::set<int> all;
  for (const auto& [edge, sides] : on_cube_edge) all.insert(edge);
  for (int edge : net.fold_edges) all.insert(edge);
  EXPECT_EQ(all.size(), 12u);
}

// Each square takes the face the rolled cube lays on it, the opposite
// square the opposite face; the base square the bottom, and every square
// hangs across a fold on one unfolded before it.
TEST_P(EveryNet, SquaresTakeTheFacesTheRolledCubeLaysOnThem) {
  const folding::NetOnCube net = folding::fold_net(GetParam());
  const RolledNet rolled = roll(shape());
  ASSERT_EQ(net.squares.size(), 6u);
  std::set<int> faces;
  for (const folding::FoldedSquare& s : net.squares) {
    const tipping_cube::Cell cell = as_cell(s.square);
    const int face = rolled.face_at(cell);
    EXPECT_EQ(tipping_face_of(s.face), face);
    faces.insert(s.face);
    const folding::FoldedSquare& across = net.squares.at(s.opposite);
    Vec opposite_normal = tipping_cube::kFaces[face].normal;
    for (int& v : opposite_normal) v = -v;
    EXPECT_EQ(rolled.face_at(as_cell(across.square)),
              tipping_cube::FaceWithNormal(opposite_normal));
  }
  EXPECT_EQ(faces.size(), 6u);
  EXPECT_EQ(as_cell(net.squares.at(net.base).square), shape().base);
  EXPECT_EQ(net.squares[net.base].face, figures::kBaseCubeFace);
  ASSERT_EQ(net.unfolding_order.size(), 6u);
  EXPECT_EQ(net.unfolding_order.front(), net.base);
  for (std::size_t i = 1; i < 6; ++i) {
    const folding::FoldedSquare& s = net.squares[net.unfolding_order[i]];
    const auto before = net.unfolding_order.begin() + static_cast<long>(i);
    EXPECT_NE(std::find(net.unfolding_order.begin(), before, s.hangs_on),
              before);
    EXPECT_EQ(folding::neighbour({s.square, s.hinge}),
              net.squares[s.hangs_on].square);
  }
}

std::vector<std::string_view> accepted_cuts(int net) {
  std::vector<std::string_view> cuts;
  std::string_view row = figures::kAnswerData[net - 1];
  for (std::size_t start = 0; start <= row.size();) {
    const std::size_t comma = std::min(row.find(',', start), row.size());
    cuts.push_back(row.substr(start, comma - start));
    start = comma + 1;
  }
  return cuts;
}

std::bitset<12> as_cuts(std::string_view pattern) {
  std::bitset<12> cuts;
  for (int k = 0; k < 12; ++k) cuts[k] = pattern[k] == '1';
  return cuts;
}

// The cuts each net accepts open the cube into it, every face on the square
// the program's own reading of those cuts puts it on; another net's cuts
// never do.
TEST_P(EveryNet, TheAcceptedCutsOpenTheCubeOntoItsSquares) {
  const folding::NetOnCube net = folding::fold_net(GetParam());
  for (int other = 1; other <= 11; ++other)
    for (std::string_view pattern : accepted_cuts(other)) {
      SCOPED_TRACE("cuts " + std::string(pattern) + " of net " +
                   std::to_string(other));
      const auto faces = folding::squares_of_faces(net, as_cuts(pattern));
      if (other != GetParam()) {
        EXPECT_FALSE(faces.has_value());
        continue;
      }
      ASSERT_TRUE(faces.has_value());
      const game::CutReading reading =
          game::read_cuts(as_cuts(pattern), GetParam());
      ASSERT_EQ(reading.verdict, game::CutVerdict::RightNet);
      for (int f = 0; f < 6; ++f) {
        const folding::Cell square = net.squares[(*faces)[f]].square;
        EXPECT_EQ(square.column, reading.face_squares[f].column)
            << "face " << f;
        EXPECT_EQ(square.row, reading.face_squares[f].row) << "face " << f;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Folding, EveryNet, testing::Range(1, 12),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Net" + std::to_string(info.param);
                         });

}  // namespace
