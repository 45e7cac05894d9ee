// Taps a finger can hit: near a marker a tap counts on the nearest marker,
// mouse clicks keep the exact hit boxes, the buttons stay exact for taps.
#include <gtest/gtest.h>

#include "app/touch_targets.h"
#include "figures/markers.h"
#include "screen/touch_snap.h"
#include "tests/support/program_harness.h"

namespace {

using screen::Pointer;
using screen::snap_touch;

Pointer tap(int x, int y) { return {x, y, true}; }

// The marker whose exact hit box holds the point, if any (0: none).
int marker_hit(Pointer p) {
  int hit = 0;
  for (const figures::Marker& m : figures::kMarkers) {
    if (figures::hit_box_of(m).contains(static_cast<float>(p.x),
                                        static_cast<float>(p.y))) {
      EXPECT_EQ(hit, 0) << "two markers hit at " << p.x << ", " << p.y;
      hit = m.edge;
    }
  }
  return hit;
}

TEST(TouchSnap, ATapCountsOnTheNearestMarkerWithinReach) {
  struct Case {
    const char* name;
    Pointer at;
    int marker;  // the marker it counts on; 0 for none
  };
  const Case cases[] = {
      {"on marker 1's centre", tap(30, 190), 1},
      {"12 pixels right of marker 1", tap(42, 190), 1},
      {"13 pixels right of marker 1", tap(43, 190), 0},
      {"12 pixels away diagonally is too far", tap(39, 199), 0},
      {"marker 3's side of the 3-7 pair", tap(83, 137), 3},
      {"marker 7's side of the 3-7 pair", tap(87, 133), 7},
      {"halfway between 3 and 7: the first of them", tap(85, 135), 3},
      {"below marker 7, nearer it than 3", tap(91, 137), 7},
      {"on the OK button beside marker 10 stays OK", tap(161, 211), 0},
      {"on the OK button's bound: marker 10", tap(160, 211), 10},
      {"far from every marker", tap(400, 300), 0},
      {"a mouse click near marker 1", Pointer{35, 195, false}, 0},
  };
  const screen::TouchTargets targets = app::touch_targets();
  for (const Case& c : cases) {
    const Pointer got = snap_touch(c.at, targets);
    EXPECT_EQ(got.touch, c.at.touch) << c.name;
    if (c.marker == 0) {
      EXPECT_EQ(got.x, c.at.x) << c.name;
      EXPECT_EQ(got.y, c.at.y) << c.name;
    } else {
      const figures::Marker& m = figures::kMarkers[c.marker - 1];
      EXPECT_EQ(got.x, m.x) << c.name;
      EXPECT_EQ(got.y, m.y) << c.name;
    }
  }
}

// Over every page position within reach of some marker: a tap reads as a
// position inside exactly one marker's hit box, the nearest marker's, unless
// it lies on a button; a mouse click there reads as it is.
TEST(TouchSnap, EveryTapWithinReachHitsExactlyTheNearestMarker) {
  const screen::TouchTargets targets = app::touch_targets();
  int snapped = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      int nearest = 0;
      int best = 1 << 30;
      for (const figures::Marker& m : figures::kMarkers) {
        const int d = (x - m.x) * (x - m.x) + (y - m.y) * (y - m.y);
        if (d < best) best = d, nearest = m.edge;
      }
      const Pointer got = snap_touch(tap(x, y), targets);
      const bool on_ok = figures::hit_box_of(figures::kOkButton).contains(x, y);
      if (best > 144 || on_ok) {
        ASSERT_EQ(marker_hit(got), marker_hit({x, y})) << x << ", " << y;
        continue;
      }
      ++snapped;
      ASSERT_EQ(marker_hit(got), nearest) << x << ", " << y;
      const Pointer mouse = snap_touch({x, y, false}, targets);
      ASSERT_EQ(mouse.x, x);
      ASSERT_EQ(mouse.y, y);
    }
  // 12 discs of radius 12 less their overlaps: a few thousand positions.
  EXPECT_GT(snapped, 12 * 400);
}

// The whole program on the headless backend, wired as the mains wire it.
class TouchInAPuzzle : public ::testing::Test {
 protected:
  void SetUp() override {
    run.screen.set_touch_targets(app::touch_targets());
    run.click(270, 100);  // net 1
  }
  testing_support::ProgramHarness run;
};

TEST_F(TouchInAPuzzle, TapsNearMarkersCutTheNearestEdgeAndClicksDoNot) {
  run.click(41, 199);  // 11 pixels from marker 1 each way: outside its box
  run.tap(41, 190);    // 11 pixels right of marker 1
  run.tap(87, 133);    // between markers 3 and 7, nearer 7
  run.tap(150, 215);   // near marker 10, outside the OK button
  ASSERT_EQ(run.run(),
            testing_support::ProgramHarness::Outcome::WaitingForInput);
  EXPECT_EQ(run.program.B[1], 1);
  EXPECT_EQ(run.program.B[3], 0);
  EXPECT_EQ(run.program.B[7], 1);
  EXPECT_EQ(run.program.B[10], 1);
  for (int edge : {2, 4, 5, 6, 8, 9, 11, 12}) EXPECT_EQ(run.program.B[edge], 0);
}

TEST_F(TouchInAPuzzle, ATapOnOkBesideMarker10ChecksTheAnswer) {
  run.tap(161, 211);  // on OK, within reach of marker 10
  ASSERT_EQ(run.run(),
            testing_support::ProgramHarness::Outcome::WaitingForInput);
  EXPECT_EQ(run.program.B[10], 0);
  // No cuts is a wrong answer: its message's pause of 150,000 checks ran.
  EXPECT_EQ(run.program.RW, 0);
  EXPECT_GT(run.backend.service_count(), 150000u);
}

}  // namespace

// The browser's targets: every pointer snaps, the mouse's too; a cell and
// the quit button keep their places; the OK button's larger area lands on
// its centre, and never takes marker 10's own box.
TEST(PointerSnap, EveryPointerLandsOnTheBrowsersTargets) {
  const screen::TouchTargets targets = app::pointer_targets();
  struct Case {
    const char* name;
    Pointer at;
    Pointer lands;
  };
  const Case cases[] = {
      {"a click 11 pixels left of marker 2",
       {119, 190, false},
       {130, 190, false}},
      {"a click 11 pixels right of marker 2, nearer 12",
       {141, 190, false},
       {140, 180, false}},
      {"a tap 22 pixels left of marker 1", tap(8, 190), tap(30, 190)},
      {"a click 23 pixels left of marker 1", {7, 190, false}, {7, 190, false}},
      {"a click between 3 and 7, nearer 7", {87, 133, false}, {90, 130, false}},
      {"a click on OK's centre", {175, 220, false}, {175, 220, false}},
      {"a click below OK's box", {175, 232, false}, {175, 220, false}},
      {"a tap right of OK's box", tap(192, 215), tap(175, 220)},
      {"a click on marker 10's corner beside OK",
       {159, 209, false},
       {155, 205, false}},
      {"a click on the grid line left of cell 4",
       {200, 141, false},
       {200, 141, false}},
      {"a click in cell 1 within marker 4's reach",
       {201, 140, false},
       {201, 140, false}},
  };
  for (const Case& c : cases) {
    const Pointer got = snap_touch(c.at, targets);
    EXPECT_EQ(got.x, c.lands.x) << c.name;
    EXPECT_EQ(got.y, c.lands.y) << c.name;
    EXPECT_EQ(got.touch, c.lands.touch) << c.name;
  }
  // The window's targets still leave the mouse alone.
  const Pointer mouse = snap_touch({141, 190, false}, app::touch_targets());
  EXPECT_EQ(mouse.x, 141);
}
