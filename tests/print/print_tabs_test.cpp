// The glue tabs: one per glue pair, each outside the net and apart from the
// others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/print/net_zipping.h"
#include "tests/print/thumbnail_squares.h"
#include "tools/print/glue_tabs.h"
#include "tools/print/net_plan.h"

namespace {

using print::Point2;
using print::Quad;

// Inside a convex shape by more than `margin` (a negative margin takes in
// points that near); either way round.
bool inside(const Quad& q, Point2 p, double margin) {
  // The cross product divided by the edge's length is the point's signed distance from that edge's
  // line. A point is inside when it is on the same side of all four. For the unit square and
  // margin -0.01, the point (1.005, 0.5) is 0.005 outside one edge and still counts. No edge may
  // have zero length.
  int left = 0, right = 0;
  for (std::size_t i = 0; i < q.size(); ++i) {
    const Point2 a = q[i];
    const Point2 b = q[(i + 1) % q.size()];
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const double distance = cross / std::hypot(b.x - a.x, b.y - a.y);
    left += distance > margin;
    right += -distance > margin;
  }
  return left == 4 || right == 4;
}

// Compares two sources: the pairs come from the thumbnails' squares, the tabs from the print plan.
// They agree only if both use the same turned-over grid.
TEST(PrintTabs, EachGluePairFoundByZippingHasExactlyOneTab) {
  const auto cutouts = print_test::cutout_nets();
  for (const print::NetPlan& net : print::plan_nets()) {
    SCOPED_TRACE("net " + std::to_string(net.number));
    // Net numbers start at 1, the list at 0.
    const auto pairs = print_test::zip_outline(cutouts[net.number - 1].squares);
    ASSERT_TRUE(pairs.has_value());
    EXPECT_EQ(net.tabs.size(), 7u);
    for (const auto& [a, b] : *pairs) {
      const auto on = [&](const print::SquareSide& s) {
        return std::count_if(
            net.tabs.begin(), net.tabs.end(),
            [&](const print::GlueTab& t) { return t.side == s; });
      };
      // The sum lets the tab stand on either side of the pair, but not on both or on neither.
      EXPECT_EQ(on(a) + on(b), 1);
    }
  }
}

// Sampled on a fine grid: no point lies inside two of the squares and tabs,
// and tabs keep apart by more than a sample step.
TEST(PrintTabs, TabsOverlapNeitherTheNetNorEachOther) {
  // In units of a square's side, so a square is sampled about 100 times each way.
  constexpr double kStep = 0.01;
  for (const print::NetPlan& net : print::plan_nets()) {
    SCOPED_TRACE("net " + std::to_string(net.number));
    std::vector<Quad> shapes;
    for (print::Cell s : net.cutout.squares)
      shapes.push_back(print::square_outline(s));
    // Squares come first and tabs after them; this index tells them apart in the sampling loop.
    const std::size_t first_tab = shapes.size();
    for (const print::GlueTab& t : net.tabs) shapes.push_back(t.outline);
    int overlaps = 0;
    int near_tabs = 0;
    // The samples reach one step beyond the extent on every side, so shapes are covered right up
    // to their outer edges.
    for (double y = net.extent.top - kStep; y <= net.extent.bottom + kStep;
         y += kStep)
      for (double x = net.extent.left - kStep; x <= net.extent.right + kStep;
           x += kStep) {
        int covering = 0;
        int tabs_near = 0;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
          // The tiny positive margin leaves out points on an edge, so neighbours that share a side
          // do not count as overlapping.
          covering += inside(shapes[i], {x, y}, 1e-9);
          // The negative margin widens each tab by a step. Squares are left out, since a tab has
          // to touch its own.
          if (i >= first_tab) tabs_near += inside(shapes[i], {x, y}, -kStep);
        }
        // Bad points are counted and checked once per net, so a fault gives one message with its
        // size instead of thousands.
        overlaps += covering > 1;
        near_tabs += tabs_near > 1;
      }
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(near_tabs, 0);
  }
}

TEST(PrintTabs, EachTabStandsOnItsSideOutsideTheNet) {
  for (const print::NetPlan& net : print::plan_nets()) {
    SCOPED_TRACE("net " + std::to_string(net.number));
    for (const print::GlueTab& tab : net.tabs) {
      // The first two corners of a tab's outline are its fold and must run in the same order as
      // the ends of its side.
      const auto [a, b] = print::side_ends(tab.side);
      EXPECT_DOUBLE_EQ(tab.outline[0].x, a.x);
      EXPECT_DOUBLE_EQ(tab.outline[0].y, a.y);
      EXPECT_DOUBLE_EQ(tab.outline[1].x, b.x);
      EXPECT_DOUBLE_EQ(tab.outline[1].y, b.y);
      // The mean of the four corners lies within the tab, and its cell must be the one across the
      // side. For a tab on top of square (0, 0) the mean has a negative y, and floor gives row -1
      // where a cast would give 0, the square itself.
      Point2 middle{0, 0};
      for (const Point2& p : tab.outline)
        middle = {middle.x + p.x / 4, middle.y + p.y / 4};
      const print::Cell outside{static_cast<int>(std::floor(middle.x)),
                                static_cast<int>(std::floor(middle.y))};
      EXPECT_EQ(outside, print::neighbour(tab.side));
      EXPECT_FALSE(print::contains(net.cutout.squares, outside));
    }
  }
}

TEST(PrintTabs, ClashKeepsTouchingApartFromOverlapping) {
  const Quad unit = print::square_outline({0, 0});
  const Quad beside = print::square_outline({1, 0});
  // Covers the right half of the unit square.
  const Quad over = {{{0.5, 0}, {1.5, 0}, {1.5, 1}, {0.5, 1}}};
  EXPECT_FALSE(print::clash(unit, beside, 0));
  // The last argument is a clearance: squares that merely touch pass at 0 but clash once a gap of
  // 0.05 is asked for.
  EXPECT_TRUE(print::clash(unit, beside, 0.05));
  EXPECT_TRUE(print::clash(unit, over, 0));
  const Quad far = print::square_outline({3, 3});
  EXPECT_FALSE(print::clash(unit, far, 0.05));
}

}  // namespace
