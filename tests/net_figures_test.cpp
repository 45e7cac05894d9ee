// The large net figures: squares, folds after the paint, base face, labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/program.h"
#include "tests/support/figure_reading.h"
#include "tests/support/page_compare.h"
#include "tests/support/routine_driver.h"

namespace {

using testing_support::base_seen;
using testing_support::pixels_of_colour;
using testing_support::PixelSet;
using testing_support::RoutineDriver;
using testing_support::Square;
using testing_support::squares_seen;
using testing_support::SquareSet;

constexpr int kOriginX = 200, kOriginY = 50, kSize = 100;
constexpr int kOutline = 9, kFold = 8, kBase = 3, kLabel = 11;

struct NetFacts {
  int net;
  const char* squares;
  Square base;
  int label_x, label_y;
};

const std::vector<NetFacts> kNets = {
    {1, "(0,0) (0,1) (0,2) (1,1) (2,1) (3,1)", {0, 1}, 400, 280},
    {2, "(1,0) (0,1) (1,1) (2,1) (3,1) (0,2)", {0, 1}, 400, 280},
    {3, "(2,0) (0,1) (1,1) (2,1) (3,1) (0,2)", {0, 1}, 400, 280},
    {4, "(3,0) (0,1) (1,1) (2,1) (3,1) (0,2)", {0, 1}, 400, 280},
    {5, "(1,0) (0,1) (1,1) (2,1) (3,1) (1,2)", {0, 1}, 450, 280},
    {6, "(2,0) (0,1) (1,1) (2,1) (3,1) (1,2)", {0, 1}, 450, 280},
    {7, "(0,0) (1,0) (1,1) (2,1) (3,1) (1,2)", {1, 1}, 450, 280},
    {8, "(0,0) (1,0) (1,1) (2,1) (3,1) (3,2)", {1, 1}, 250, 280},
    {9, "(0,0) (1,0) (1,1) (2,1) (3,1) (2,2)", {1, 1}, 200, 280},
    {10, "(0,0) (1,0) (1,1) (2,1) (2,2) (3,2)", {1, 1}, 180, 280},
    {11, "(1,1) (2,1) (3,1) (-1,2) (0,2) (1,2)", {1, 1}, 410, 280},
};

// One side of a square on the page, from its top or left corner.
struct Side {
  int x, y;
  bool horizontal;
  auto operator<=>(const Side&) const = default;
};

std::vector<Side> sides_of(Square s) {
  const int l = kOriginX + kSize * s.first, t = kOriginY + kSize * s.second;
  return {
      {l, t, true}, {l, t + kSize, true}, {l, t, false}, {l + kSize, t, false}};
}

enum class SideKind { Outline, BaseFold, Fold };

// Sides shared by two squares are folds; those of the base face base folds.
std::map<Side, SideKind> side_kinds(const NetFacts& facts) {
  std::map<Side, int> uses;
  for (Square s : testing_support::parse_squares(facts.squares))
    for (Side side : sides_of(s)) ++uses[side];
  const std::vector<Side> base_sides = sides_of(facts.base);
  std::map<Side, SideKind> kinds;
  for (auto [side, count] : uses) {
    const bool of_base = std::find(base_sides.begin(), base_sides.end(),
                                   side) != base_sides.end();
    kinds[side] = count == 1 ? SideKind::Outline
                  : of_base  ? SideKind::BaseFold
                             : SideKind::Fold;
  }
  return kinds;
}

std::unique_ptr<RoutineDriver> net_drawn(int net) {
  auto d = std::make_unique<RoutineDriver>();
  d->program.X = kOriginX;
  d->program.Y = kOriginY;
  d->program.DrawNet(net);
  return d;
}

void PrintTo(const NetFacts& facts, std::ostream* out) {
  *out << "net " << facts.net;
}

class NetFigure : public ::testing::TestWithParam<NetFacts> {};

std::string net_name(const ::testing::TestParamInfo<NetFacts>& info) {
  return "Net" + std::to_string(info.param.net);
}

INSTANTIATE_TEST_SUITE_P(AllNets, NetFigure, ::testing::ValuesIn(kNets),
                         net_name);

// After the paint: outline in C1, base folds erased to 0, other folds in
// C1 − 1, each along its whole length between its corners.
TEST_P(NetFigure, SidesHaveTheirColoursAfterThePaint) {
  const NetFacts& facts = GetParam();
  auto d = net_drawn(facts.net);
  const auto kinds = side_kinds(facts);
  int folds = 0;
  for (auto [side, kind] : kinds) {
    if (kind != SideKind::Outline) ++folds;
    const int expected = kind == SideKind::Outline    ? kOutline
                         : kind == SideKind::BaseFold ? 0
                                                      : kFold;
    int wrong = 0, first_wrong = -1;
    for (int i = 1; i < kSize; ++i) {
      const int colour = side.horizontal ? d->pixel(side.x + i, side.y)
                                         : d->pixel(side.x, side.y + i);
      if (colour != expected && wrong++ == 0) first_wrong = colour;
    }
    EXPECT_EQ(wrong, 0) << "side at " << side.x << "," << side.y
                        << (side.horizontal ? " across" : " down")
                        << ": expected " << expected << ", saw " << first_wrong;
  }
  EXPECT_EQ(folds, 5);
}

TEST_P(NetFigure, PaintsTheBaseFaceAndNothingElse) {
  const NetFacts& facts = GetParam();
  auto d = net_drawn(facts.net);
  const int l = kOriginX + kSize * facts.base.first;
  const int t = kOriginY + kSize * facts.base.second;
  const PixelSet painted = pixels_of_colour(
      d->page(), kBase, 0, 0, screen::kPageWidth - 1, screen::kPageHeight - 1);
  EXPECT_EQ(painted, pixels_of_colour(d->page(), kBase, l + 1, t + 1,
                                      l + kSize - 1, t + kSize - 1));
  EXPECT_EQ(painted.size(), 99u * 99u);
}

// Everything drawn lies on a side of a square, in the base face, or is the
// label "No.n" at its page position, magnified 5 × 8, overlapping no square.
TEST_P(NetFigure, DrawsOnlyItsSquaresAndItsLabel) {
  const NetFacts& facts = GetParam();
  auto d = net_drawn(facts.net);
  PixelSet on_squares;
  for (Square s : testing_support::parse_squares(facts.squares)) {
    const int l = kOriginX + kSize * s.first, t = kOriginY + kSize * s.second;
    for (int y = t; y <= t + kSize; ++y)
      for (int x = l; x <= l + kSize; ++x) on_squares.insert({x, y});
  }
  const PixelSet label = testing_support::text_pixels(
      "No." + std::to_string(facts.net), facts.label_x, facts.label_y, 5, 8);
  ASSERT_FALSE(label.empty());
  EXPECT_EQ(pixels_of_colour(d->page(), kLabel, 0, 0, screen::kPageWidth - 1,
                             screen::kPageHeight - 1),
            label);
  int label_on_squares = 0, stray = 0;
  for (auto p : label)
    if (on_squares.count(p)) ++label_on_squares;
  for (int y = 0; y < screen::kPageHeight; ++y)
    for (int x = 0; x < screen::kPageWidth; ++x)
      if (d->pixel(x, y) != 0 && !on_squares.count({x, y}) &&
          !label.count({x, y}))
        ++stray;
  EXPECT_EQ(label_on_squares, 0);
  EXPECT_EQ(stray, 0);
}

TEST_P(NetFigure, ShowsItsSquaresAndBaseWhenReadBack) {
  const NetFacts& facts = GetParam();
  auto d = net_drawn(facts.net);
  const testing_support::FigureGrid grid{kOriginX, kOriginY, kSize};
  EXPECT_EQ(squares_seen(d->page(), grid, kLabel, kBase),
            testing_support::parse_squares(facts.squares));
  EXPECT_EQ(base_seen(d->page(), grid, kBase), SquareSet{facts.base});
}

// The squares as read back from the page of each net's figure.
std::vector<SquareSet> squares_of_every_figure() {
  std::vector<SquareSet> figures;
  for (const NetFacts& facts : kNets)
    figures.push_back(squares_seen(net_drawn(facts.net)->page(),
                                   {kOriginX, kOriginY, kSize}, kLabel, kBase));
  return figures;
}

// Rolls a cube over the squares from one of them: the face that lies on each
// square is the face that had faced the direction of the roll. A cube's net
// puts each of the six faces on exactly one square.
bool folds_into_a_cube(const SquareSet& squares) {
  struct Lie {
    int down, east, south;  // faces as axes ±1, ±2, ±3
  };
  std::map<Square, Lie> lies{{*squares.begin(), {-3, 1, 2}}};
  std::vector<Square> todo{*squares.begin()};
  while (!todo.empty()) {
    const Square at = todo.back();
    todo.pop_back();
    const Lie l = lies[at];
    const std::pair<Square, Lie> rolls[] = {
        {{at.first + 1, at.second}, {l.east, -l.down, l.south}},
        {{at.first - 1, at.second}, {-l.east, l.down, l.south}},
        {{at.first, at.second + 1}, {l.south, l.east, -l.down}},
        {{at.first, at.second - 1}, {-l.south, l.east, l.down}},
    };
    for (const auto& [next, lie] : rolls)
      if (squares.count(next) && !lies.count(next)) {
        lies[next] = lie;
        todo.push_back(next);
      }
  }
  std::set<int> faces;
  for (const auto& [square, lie] : lies) faces.insert(lie.down);
  return lies.size() == 6 && faces.size() == 6;
}

// The same shape turned, mirrored or moved gives the same form.
SquareSet normal_form(const SquareSet& squares) {
  SquareSet best;
  for (int turn = 0; turn < 8; ++turn) {
    SquareSet shape;
    for (auto [c, r] : squares) {
      int x = c, y = r;
      for (int q = 0; q < turn % 4; ++q) std::tie(x, y) = std::pair{-y, x};
      if (turn >= 4) x = -x;
      shape.insert({x, y});
    }
    int min_x = 99, min_y = 99;
    for (auto [x, y] : shape) {
      min_x = std::min(min_x, x);
      min_y = std::min(min_y, y);
    }
    SquareSet moved;
    for (auto [x, y] : shape) moved.insert({x - min_x, y - min_y});
    if (best.empty() || moved < best) best = moved;
  }
  return best;
}

TEST(NetFigures, AreTheElevenDifferentNetsOfACube) {
  std::set<SquareSet> forms;
  int n = 0;
  for (const SquareSet& squares : squares_of_every_figure()) {
    ++n;
    ASSERT_EQ(squares.size(), 6u) << "net " << n;
    EXPECT_TRUE(folds_into_a_cube(squares)) << "net " << n;
    forms.insert(normal_form(squares));
  }
  EXPECT_EQ(forms.size(), 11u);
}

// Corners where strokes of different colours meet take the colour of the
// last stroke through them.
TEST(NetFigureCorners, TheLastStrokeThroughACornerDecidesItsColour) {
  struct Case {
    int net, x, y, colour;
    const char* why;
  };
  const std::vector<Case> cases = {
      {1, 200, 150, 0, "a base fold's end leaves a gap in the outline"},
      {1, 300, 250, 0, "corner of two erased base folds"},
      {1, 400, 150, kFold, "a fold's end on the outline"},
      {1, 200, 50, kOutline, "an outline corner"},
      {7, 300, 150, kFold, "fold (0,0)/(1,0) drawn after the erased fold"},
      {7, 400, 150, 0, "erased fold (1,1)/(2,1) drawn last"},
      {11, 300, 250, 0, "erased fold (1,1)/(1,2) after fold (0,2)/(1,2)"},
      {11, 300, 350, kFold, "fold (0,2)/(1,2) ends on the outline"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("net " + std::to_string(k.net) + ": " + k.why);
    EXPECT_EQ(net_drawn(k.net)->pixel(k.x, k.y), k.colour);
  }
}

// Net 11 reaches a column left of the origin, outside the area the selection
// screen is cleared from.
TEST(NetFigureNet11, ReachesOneColumnLeftOfTheOrigin) {
  auto d = net_drawn(11);
  for (int y = 251; y < 350; ++y) {
    ASSERT_EQ(d->pixel(100, y), kOutline) << y;
    ASSERT_EQ(d->pixel(200, y), kFold) << y;
  }
  for (int x = 101; x < 200; ++x) {
    ASSERT_EQ(d->pixel(x, 250), kOutline) << x;
    ASSERT_EQ(d->pixel(x, 350), kOutline) << x;
  }
  for (int y = 0; y < screen::kPageHeight; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(d->pixel(x, y), 0) << x << "," << y;
}

// The figure follows the origin and the colour variables; the label stays.
TEST(NetFigureOrigin, DrawsFromTheOriginInTheColourVariables) {
  auto d = std::make_unique<RoutineDriver>();
  d->program.X = 150;
  d->program.Y = 80;
  d->program.C1 = 13;
  d->program.C2 = 6;
  d->program.DrawNet(1);
  EXPECT_EQ(d->pixel(150, 200), 13);  // outline, left side
  EXPECT_EQ(d->pixel(200, 80), 13);   // outline, top
  EXPECT_EQ(d->pixel(350, 230), 12);  // fold (1,1)/(2,1) in C1 − 1
  EXPECT_EQ(d->pixel(200, 180), 0);   // erased base fold
  EXPECT_EQ(d->pixel(200, 230), 6);   // base face in C2
  EXPECT_EQ(d->pixel(300, 230), 0);   // nothing at the default origin's fold
  EXPECT_EQ(pixels_of_colour(d->page(), kLabel, 0, 0, screen::kPageWidth - 1,
                             screen::kPageHeight - 1),
            testing_support::text_pixels("No.1", 400, 280, 5, 8));
}

TEST(NetFigureRange, ANetNumberOutsideOneToElevenDrawsNothing) {
  const auto blank = std::make_unique<screen::Page>();
  for (int net : {0, 12, -1}) {
    auto d = net_drawn(net);
    EXPECT_TRUE(testing_support::pages_match(*blank, d->page())) << net;
  }
}

}  // namespace
