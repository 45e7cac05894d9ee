// The nets as the worksheets read them: squares, folding, glue pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>

#include "figures/answer_data.h"
#include "figures/net_figures.h"
#include "tests/print/net_zipping.h"
#include "tests/print/thumbnail_squares.h"
#include "tools/print/folding_names.h"
#include "tools/print/net_plan.h"

namespace {

using print::Cell;
using print::CubeEdge;
using print::Point3;
using print::Side;
using print::SquareSide;

// Puts the smaller side first in each pair and then sorts the pairs, so that two lists of glue
// pairs can be compared whatever order they were found in.
std::vector<print_test::SidePair> pairs_of(const print::Folding& folding) {
  std::vector<print_test::SidePair> pairs;
  for (const print::GluePair& p : folding.pairs)
    pairs.push_back(p.first < p.second
                        ? print_test::SidePair{p.first, p.second}
                        : print_test::SidePair{p.second, p.first});
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// Six squares joined into one piece without a loop need five folds. Of their 24 sides each fold
// uses up two, which leaves 24 - 10 = 14 on the outline.
TEST(PrintNets, SquaresAndBaseFaceMatchTheThumbnails) {
  const auto thumbnails = print_test::thumbnail_nets();
  ASSERT_EQ(thumbnails.size(), figures::kNetFigures.size());
  for (std::size_t n = 0; n < thumbnails.size(); ++n) {
    SCOPED_TRACE("net " + std::to_string(n + 1));
    const print::NetShape shape = print::shape_of(figures::kNetFigures[n]);
    std::vector<Cell> squares = shape.squares;
    // Only the set of squares matters here, so the copy is sorted to be compared with the
    // thumbnail's list.
    std::sort(squares.begin(), squares.end());
    EXPECT_EQ(squares, thumbnails[n].squares);
    EXPECT_EQ(shape.base, thumbnails[n].base);
    EXPECT_EQ(shape.folds.size(), 5u);
    EXPECT_EQ(shape.outline.size(), 14u);
  }
}

// Two separate routes to the same answer: zip_outline works from the flat squares alone, while
// fold places the squares on a cube. The 14 outline sides must make 7 pairs.
TEST(PrintNets, FoldingPairsTheSameSidesAsZippingTheOutline) {
  const auto thumbnails = print_test::thumbnail_nets();
  for (std::size_t n = 0; n < thumbnails.size(); ++n) {
    SCOPED_TRACE("net " + std::to_string(n + 1));
    const auto zipped = print_test::zip_outline(thumbnails[n].squares);
    // Must stay fatal, because the lines below dereference the optional.
    ASSERT_TRUE(zipped.has_value());
    ASSERT_EQ(zipped->size(), 7u);
    const print::Folding folding =
        print::fold(print::shape_of(figures::kNetFigures[n]));
    EXPECT_EQ(pairs_of(folding), *zipped);
  }
}

// The six squares land on the six faces, and each of the twelve cube edges
// is either one fold or one glue pair.
TEST(PrintNets, FoldingCoversTheCubeOnce) {
  for (const print::NetPlan& net : print::plan_nets()) {
    SCOPED_TRACE("net " + std::to_string(net.number));
    // Outward directions are collected in a set, so two squares folded onto the same face would
    // leave fewer than six.
    std::set<Point3> normals;
    for (const print::FacePlacement& f : net.folding.faces)
      normals.insert(f.outward);
    EXPECT_EQ(normals.size(), 6u);
    // Seven glue pairs and five folds make 12 edges only if none coincide; an edge reached twice
    // is stored once and the count falls short.
    std::set<CubeEdge> edges;
    for (const print::GluePair& p : net.folding.pairs) edges.insert(p.edge);
    for (const SquareSide& fold : net.cutout.folds) {
      // A fold is given as a side of a flat square, so the placement of that square is looked up
      // first to learn which cube edge the side became.
      auto face =
          std::find_if(net.folding.faces.begin(), net.folding.faces.end(),
                       [&](const print::FacePlacement& f) {
                         return f.square == fold.square;
                       });
      ASSERT_NE(face, net.folding.faces.end());
      edges.insert(print::cube_edge_of(*face, fold.side));
    }
    EXPECT_EQ(edges.size(), 12u);
  }
}

// The quarter turns of the cube about its upright axis, acting on a corner
// of the unit cube: a paper cube can be turned, never mirrored.
std::vector<std::function<Point3(Point3)>> quarter_turns() {
  std::vector<std::function<Point3(Point3)>> turns;
  for (int quarter = 0; quarter < 4; ++quarter)
    turns.push_back([quarter](Point3 p) {
      // One quarter turn takes (x, y) to (1 - y, x): (0,0) goes to (1,0), then (1,1), then (0,1),
      // then back. z is untouched, so the base face stays where it is.
      for (int q = 0; q < quarter; ++q) p = {1 - p.y, p.x, p.z};
      return p;
    });
  return turns;
}

// Writes a set of cut edges in the form the answer data uses: twelve characters, where the one at
// index number - 1 is '1' if that edge is cut. The edges are turned first, then matched against
// the numbered ones.
std::string pattern_cutting(const std::vector<CubeEdge>& cut,
                            const std::function<Point3(Point3)>& turn) {
  std::string pattern(12, '0');
  for (const print::NumberedEdge& e : print::numbered_edges()) {
    for (const CubeEdge& c : cut) {
      Point3 a = turn(c.a), b = turn(c.b);
      // Turning can swap which end is the smaller, and the comparison below is end by end, so the
      // ends are put back in order or a cut edge would go unmatched.
      if (b < a) std::swap(a, b);
      if (CubeEdge{a, b} == e.edge) pattern[e.number - 1] = '1';
    }
  }
  return pattern;
}

// Splits one net's comma-separated row into its patterns. The index counts from 0, so net 1 is row
// 0.
std::vector<std::string> accepted_patterns(std::size_t net_index) {
  std::vector<std::string> patterns;
  std::string row(figures::kAnswerData[net_index]);
  for (std::size_t start = 0; start <= row.size();) {
    // Without a further comma, find gives npos and min turns that into the row's end. For
    // "abc,def" the starts are 0 and 4; the next, 8, is past the size of 7 and ends the loop.
    const std::size_t comma = std::min(row.find(',', start), row.size());
    patterns.push_back(row.substr(start, comma - start));
    start = comma + 1;
  }
  return patterns;
}

// The glued edges of the cut-out, folded print outside, are the cut edges:
// seen on the cube figure with the base face at the bottom, each quarter
// turn of them is one of the net's accepted cut patterns, and never one of
// another net's.
TEST(PrintNets, GluedEdgesAreAnAcceptedCutOfTheSameNet) {
  ASSERT_EQ(print::numbered_edges().size(), 12u);
  for (const print::NetPlan& net : print::plan_nets()) {
    SCOPED_TRACE("net " + std::to_string(net.number));
    std::vector<CubeEdge> glued;
    for (const print::GluePair& p : net.folding.pairs) glued.push_back(p.edge);
    // Counts turns, not distinct patterns: a cut that looks the same after a turn is counted
    // again, so the total is 4 for every net.
    int matches = 0;
    for (const auto& turn : quarter_turns()) {
      const std::string pattern = pattern_cutting(glued, turn);
      // Turning must carry the seven glued edges onto seven different numbered edges; fewer ones
      // would mean an edge matched no number.
      EXPECT_EQ(std::count(pattern.begin(), pattern.end(), '1'), 7);
      for (std::size_t other = 0; other < figures::kAnswerData.size();
           ++other) {
        const auto patterns = accepted_patterns(other);
        const bool accepted = std::find(patterns.begin(), patterns.end(),
                                        pattern) != patterns.end();
        // Net numbers count from 1 and rows from 0. Finding the pattern in any other row is a
        // failure, since it would mark a wrong net as right.
        if (other + 1 == static_cast<std::size_t>(net.number))
          matches += accepted;
        else
          EXPECT_FALSE(accepted)
              << pattern << " is an answer of net " << other + 1;
      }
    }
    EXPECT_EQ(matches, 4);
  }
}

// The cut-out is the screen's net turned over, base face and all.
TEST(PrintNets, TheCutOutIsTheScreensNetTurnedOver) {
  const auto cutouts = print_test::cutout_nets();
  for (const print::NetPlan& net : print::plan_nets()) {
    SCOPED_TRACE("net " + std::to_string(net.number));
    std::vector<Cell> squares = net.cutout.squares;
    std::sort(squares.begin(), squares.end());
    EXPECT_EQ(squares, cutouts[net.number - 1].squares);
    EXPECT_EQ(net.cutout.base, cutouts[net.number - 1].base);
    // Mirroring twice must give back the screen's net. Squares and outline are compared in order,
    // the folds as sets, so their order is free to change.
    const print::NetShape back = print::mirrored(net.cutout);
    EXPECT_EQ(back.squares, net.shape.squares);
    EXPECT_EQ(
        std::set<SquareSide>(back.folds.begin(), back.folds.end()),
        std::set<SquareSide>(net.shape.folds.begin(), net.shape.folds.end()));
    EXPECT_EQ(back.outline, net.shape.outline);
  }
}

TEST(PrintNets, TheCubeFiguresCornersLiftOntoTheUnitCube) {
  // Corners shared by several edges are stored once, so the twelve edges must leave exactly the
  // eight corners of a cube.
  std::set<Point3> corners;
  for (const print::NumberedEdge& e : print::numbered_edges()) {
    corners.insert(e.edge.a);
    corners.insert(e.edge.b);
    // The sum of the differences along the three axes is 1 only when the two ends differ by one
    // step on a single axis, as the ends of a cube edge do; a face diagonal would give 2.
    const int apart = std::abs(e.edge.a.x - e.edge.b.x) +
                      std::abs(e.edge.a.y - e.edge.b.y) +
                      std::abs(e.edge.a.z - e.edge.b.z);
    EXPECT_EQ(apart, 1) << "edge " << e.number;
  }
  EXPECT_EQ(corners.size(), 8u);
  EXPECT_EQ(print::base_face_corners().size(), 4u);
}

// A broken table is refused, never printed.
TEST(PrintNets, ATableThatIsNoNetIsRefused) {
  using figures::StrokeKind;
  // A strip of six squares, 600 by 100. Four of them already go round the cube, so the fifth lands
  // on the first and the sixth on the second, leaving two faces open. shape_of accepts the strip;
  // the refusal comes from fold.
  static constexpr figures::NetStroke kFiveFoldsInARow[] = {
      {.kind = StrokeKind::Paint, .from = {50, 50}},
      {.kind = StrokeKind::Fold, .from = {100, 0}, .to = {100, 100}},
      {.kind = StrokeKind::Fold, .from = {200, 0}, .to = {200, 100}},
      {.kind = StrokeKind::Fold, .from = {300, 0}, .to = {300, 100}},
      {.kind = StrokeKind::Fold, .from = {400, 0}, .to = {400, 100}},
      {.kind = StrokeKind::Fold, .from = {500, 0}, .to = {500, 100}},
      {.kind = StrokeKind::Outline, .from = {0, 0}, .to = {600, 0}},
      {.kind = StrokeKind::Outline, .from = {600, 0}, .to = {600, 100}},
      {.kind = StrokeKind::Outline, .from = {600, 100}, .to = {0, 100}},
      {.kind = StrokeKind::Outline, .from = {0, 100}, .to = {0, 0}},
  };
  const figures::NetFigure six_in_a_row{
      .strokes = kFiveFoldsInARow, .label = "x", .at = {0, 0}};
  const print::NetShape shape =
      print::shape_of(six_in_a_row);                     // six squares, but
  EXPECT_THROW(print::fold(shape), print::BadNetTable);  // they overlap
  EXPECT_FALSE(print_test::zip_outline(shape.squares).has_value());

  // The outline here is a single stroke, one square side long, where a net has fourteen such
  // sides. This table is refused by shape_of itself, a step earlier than the strip above.
  static constexpr figures::NetStroke kOutlineMissing[] = {
      {.kind = StrokeKind::Paint, .from = {50, 50}},
      {.kind = StrokeKind::Fold, .from = {100, 0}, .to = {100, 100}},
      {.kind = StrokeKind::Fold, .from = {200, 0}, .to = {200, 100}},
      {.kind = StrokeKind::Fold, .from = {300, 0}, .to = {300, 100}},
      {.kind = StrokeKind::Fold, .from = {100, 100}, .to = {200, 100}},
      {.kind = StrokeKind::Fold, .from = {100, -100}, .to = {200, -100}},
      {.kind = StrokeKind::Outline, .from = {0, 0}, .to = {100, 0}},
  };
  const figures::NetFigure gap{
      .strokes = kOutlineMissing, .label = "x", .at = {0, 0}};
  EXPECT_THROW(print::shape_of(gap), print::BadNetTable);
}

}  // namespace
