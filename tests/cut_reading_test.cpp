// What the cuts do, for every one of the 4,096 ways to cut the twelve edges:
// the program's reading against an independent count on the tipping cube
// (pieces and loops from the edges, the shape by tipping the cube over its
// joined edges), and against the answers the program accepts.
#include "game/cut_reading.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "figures/answer_data.h"
#include "figures/cube_faces.h"
#include "game/net_squares.h"
#include "tests/support/tipping_cube.h"

namespace {

using game::CutReading;
using game::CutSet;
using game::CutVerdict;
using game::Square;

std::string in_edge_order(const CutSet& cuts) {
  std::string text;
  for (int edge = 1; edge <= 12; ++edge) text += cuts[edge - 1] ? '1' : '0';
  return text;
}

// The tipping cube's face for each of the program's faces, by name.
std::array<int, 6> tipping_faces() {
  std::array<int, 6> map{};
  for (int f = 0; f < 6; ++f)
    for (int g = 0; g < 6; ++g)
      if (tipping_cube::kFaces[g].name == figures::kCubeFaces[f].name)
        map[f] = g;
  return map;
}

struct Expected {
  int pieces = 0;
  bool loop = false;
  std::optional<std::array<tipping_cube::Cell, 6>> cells;  // by tipping face
  int net = 0;            // the net of the flat shape
  bool on_base = false;   // the bottom face on its base face, turned
  bool mirrored = false;  // ... only when turned over
};

Expected count_independently(const CutSet& cuts) {
  Expected e;
  // Pieces by walking the faces across joined edges.
  std::array<int, 6> piece{-1, -1, -1, -1, -1, -1};
  int joined = 0;
  for (int edge = 1; edge <= 12; ++edge) joined += !cuts[edge - 1];
  for (int start = 0; start < 6; ++start) {
    if (piece[start] >= 0) continue;
    std::vector<int> stack = {start};
    piece[start] = e.pieces;
    while (!stack.empty()) {
      const int face = stack.back();
      stack.pop_back();
      for (int edge : tipping_cube::kFaces[face].edges) {
        if (cuts[edge - 1]) continue;
        for (int other : tipping_cube::FacesOfEdge(edge))
          if (piece[other] < 0) {
            piece[other] = e.pieces;
            stack.push_back(other);
          }
      }
    }
    ++e.pieces;
  }
  // A forest of six faces in p pieces has 6 - p joined edges; any more close
  // a loop.
  e.loop = joined > 6 - e.pieces;
  if (e.pieces != 1 || e.loop) return e;
  tipping_cube::Cuts tipping_cuts(cuts.to_ulong());
  e.cells = tipping_cube::Unfold(tipping_cuts);
  if (!e.cells) return e;
  const tipping_cube::Shape unfolded(e.cells->begin(), e.cells->end());
  for (int net = 1; net <= 11; ++net) {
    const tipping_cube::NetShape& shape = tipping_cube::kNets[net - 1];
    bool same_shape = false;
    for (const auto& symmetry : tipping_cube::kGridSymmetries) {
      // Both with their top-left bound at (0, 0), the base left out of it.
      auto normalised = [](const std::set<tipping_cube::Cell>& cells) {
        int x = 1 << 20, y = 1 << 20;
        for (auto [c, r] : cells) x = std::min(x, c), y = std::min(y, r);
        std::set<tipping_cube::Cell> out;
        for (auto [c, r] : cells) out.insert({c - x, r - y});
        return out;
      };
      std::set<tipping_cube::Cell> moved;
      for (auto square : shape.squares) moved.insert(symmetry(square));
      if (normalised(moved) == normalised(unfolded)) same_shape = true;
    }
    if (!same_shape) continue;
    e.net = net;
    const tipping_cube::Match match = tipping_cube::Compare(*e.cells, shape);
    e.on_base = match.direct;
    e.mirrored = !match.direct && match.mirrored;
  }
  return e;
}

std::array<std::set<std::string>, 12> accepted_by_net() {
  std::array<std::set<std::string>, 12> accepted;
  figures::AnswerReader reader;
  for (int net = 1; net <= 11; ++net)
    for (int j = 1; j <= 4; ++j)
      accepted[net].insert(std::string(reader.next()));
  return accepted;
}

// The program's face squares come from the tipping cube's cells by a turn of
// the grid (never a turning over) and a shift.
bool turned_from(const std::array<Square, 6>& squares,
                 const std::array<tipping_cube::Cell, 6>& cells) {
  const std::array<int, 6> tip = tipping_faces();
  for (const auto& symmetry : tipping_cube::kGridSymmetries) {
    if (symmetry.mirrors()) continue;
    bool all = true;
    tipping_cube::Cell shift{};
    for (int f = 0; f < 6 && all; ++f) {
      const tipping_cube::Cell c = symmetry(cells[tip[f]]);
      const tipping_cube::Cell d = {squares[f].column - c.first,
                                    squares[f].row - c.second};
      if (f == 0) shift = d;
      all = d == shift;
    }
    if (all) return true;
  }
  return false;
}

std::set<std::pair<int, int>> square_set(const std::array<Square, 6>& squares) {
  std::set<std::pair<int, int>> set;
  for (const Square& s : squares) set.insert({s.column, s.row});
  return set;
}

TEST(CutReading, EveryCutPatternAgreesWithAnIndependentCount) {
  const auto accepted = accepted_by_net();
  std::map<CutVerdict, int> verdicts;
  int flat = 0;
  for (unsigned long bits = 0; bits < 4096; ++bits) {
    const CutSet cuts(bits);
    const std::string text = in_edge_order(cuts);
    const Expected e = count_independently(cuts);
    if (e.pieces == 1 && !e.loop) {
      ++flat;
      ASSERT_TRUE(e.cells) << text << ": a tree of faces that does not unfold";
      ASSERT_NE(e.net, 0) << text << ": unfolds into no net";
    }
    for (int chosen = 1; chosen <= 11; ++chosen) {
      SCOPED_TRACE("cuts " + text + ", net " + std::to_string(chosen));
      const CutReading r = game::read_cuts(cuts, chosen);
      ++verdicts[r.verdict];
      EXPECT_EQ(r.verdict == CutVerdict::RightNet,
                accepted[chosen].count(text) == 1);
      if (e.pieces > 1) {
        EXPECT_EQ(r.verdict, CutVerdict::Pieces);
        EXPECT_EQ(r.pieces, e.pieces);
        continue;
      }
      EXPECT_EQ(r.pieces, 1);
      if (e.loop) {
        EXPECT_EQ(r.verdict, CutVerdict::Loop);
        continue;
      }
      EXPECT_EQ(r.net, e.net);
      const CutVerdict want =
          e.on_base
              ? (e.net == chosen ? CutVerdict::RightNet : CutVerdict::OtherNet)
          : e.mirrored ? CutVerdict::Mirrored
                       : CutVerdict::BaseElsewhere;
      EXPECT_EQ(r.verdict, want);
      EXPECT_TRUE(turned_from(r.face_squares, *e.cells))
          << "the picture is not the unfolding turned";
      // The picture lies as the net's figure, or as its mirror image when
      // only turning over makes it that net.
      const game::NetSquares& net = game::net_squares(e.net);
      const auto figure = square_set(net.squares);
      std::set<std::pair<int, int>> mirrored;
      int right = -100;
      for (auto [c, row] : figure) right = std::max(right, c);
      int left = 100;
      for (auto [c, row] : figure) left = std::min(left, c);
      for (auto [c, row] : figure) mirrored.insert({left + right - c, row});
      const auto picture = square_set(r.face_squares);
      EXPECT_TRUE(picture == figure || picture == mirrored);
      if (r.verdict == CutVerdict::RightNet ||
          r.verdict == CutVerdict::OtherNet) {
        EXPECT_EQ(picture, figure);
        EXPECT_EQ(r.face_squares[figures::kBaseCubeFace], net.base);
      }
      // The unfolding's tree: each face was folded out across a joined edge
      // from a neighbouring square, the bottom face first.
      EXPECT_EQ(r.unfolding_order[0], figures::kBaseCubeFace);
      std::set<int> seen;
      for (int i = 0; i < 6; ++i) {
        const int face = r.unfolding_order[i];
        EXPECT_TRUE(seen.insert(face).second);
        if (i == 0) continue;
        const int from = r.unfolded_from[face];
        EXPECT_TRUE(seen.count(from)) << "face " << face;
        const Square a = r.face_squares[face], b = r.face_squares[from];
        EXPECT_EQ(std::abs(a.column - b.column) + std::abs(a.row - b.row), 1);
        bool joined = false;
        for (int edge : figures::kCubeFaces[face].edges)
          for (int other : figures::kCubeFaces[from].edges)
            joined |= edge == other && !cuts[edge - 1];
        EXPECT_TRUE(joined) << "face " << face << " from " << from;
      }
    }
  }
  // The cube has 384 ways to open flat, four of them right for each net.
  EXPECT_EQ(flat, 384);
  EXPECT_EQ(verdicts[CutVerdict::RightNet], 44);
  // Every reason occurs.
  for (CutVerdict v :
       {CutVerdict::Pieces, CutVerdict::Loop, CutVerdict::OtherNet,
        CutVerdict::Mirrored, CutVerdict::BaseElsewhere})
    EXPECT_GT(verdicts[v], 0) << static_cast<int>(v);
}

TEST(CutReading, KnownCases) {
  struct Case {
    const char* cuts;  // edges 1 to 12
    int net;
    CutVerdict verdict;
    int pieces;
    int shape;  // the net of the flat shape, 0 when not flat
  };
  const Case cases[] = {
      {"000000000000", 1, CutVerdict::Loop, 1, 0},      // nothing cut
      {"111111111111", 1, CutVerdict::Pieces, 6, 0},    // everything cut
      {"000000001111", 1, CutVerdict::Pieces, 2, 0},    // the bottom cut off
      {"111100111000", 1, CutVerdict::RightNet, 1, 1},  // net 1, pattern 1
      {"111100111000", 2, CutVerdict::OtherNet, 1, 1},  // ... on net 2
      {"110110111000", 7, CutVerdict::RightNet, 1, 7},  // net 7, pattern 1
      {"111100000000", 1, CutVerdict::Loop, 1, 0},      // the four sides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cuts);
    CutSet cuts;
    for (int k = 0; k < 12; ++k) cuts[k] = c.cuts[k] == '1';
    const CutReading r = game::read_cuts(cuts, c.net);
    EXPECT_EQ(r.verdict, c.verdict);
    EXPECT_EQ(r.pieces, c.pieces);
    if (c.shape) {
      EXPECT_EQ(r.net, c.shape);
    }
  }
}

TEST(NetSquares, AreTheSquaresOfTheNetFigures) {
  for (int net = 1; net <= 11; ++net) {
    const tipping_cube::NetShape& shape = tipping_cube::kNets[net - 1];
    std::set<std::pair<int, int>> want(shape.squares.begin(),
                                       shape.squares.end());
    EXPECT_EQ(square_set(game::net_squares(net).squares), want)
        << "net " << net;
    const Square base = game::net_squares(net).base;
    EXPECT_EQ(std::make_pair(base.column, base.row), shape.base)
        << "net " << net;
  }
}

}  // namespace
