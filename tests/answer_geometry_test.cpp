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
#include "tests/support/tipping_cube.h"

namespace {

using namespace tipping_cube;

// Where the quarter turn about the bottom-top axis carries each edge.
constexpr std::array<int, 12> kQuarterTurn = {2, 4, 1,  3,  7,  8,
                                              6, 5, 11, 12, 10, 9};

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
