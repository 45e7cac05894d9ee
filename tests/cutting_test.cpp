// Edge markers and cutting: the markers' hit boxes, toggling edges and their
// colours, press/release positions, and leaving a puzzle with the quit button.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "figures/texts.h"
#include "game/program.h"
#include "screen/primitives.h"
#include "tests/support/page_compare.h"
#include "tests/support/program_harness.h"
#include "tests/support/puzzle_flow.h"
#include "tests/support/routine_driver.h"

namespace {

using testing_support::box_is;
using testing_support::Click;
using testing_support::kOkClick;
using testing_support::kQuitClick;
using testing_support::marker_centre;
using testing_support::pages_match;
using Result = testing_support::RoutineDriver::Result;

// A puzzle's cube with its markers at (80, 80), every edge joined.
class Cutting : public ::testing::Test {
 protected:
  // The probe and hit-box positions below are absolute page coordinates that hold for X = Y = 80.
  // marker_centre is given just an edge number, so moving the cube here would leave the clicks and
  // probes behind.
  void SetUp() override {
    program.StartUp();
    program.X = 80;
    program.Y = 80;
    program.DrawCube();
    program.DrawMarkers();
    // Quit is reported by GP becoming 1, so it has to start at 0 for a test to see the change.
    program.GP = 0;
  }

  // This just queues the click; the program reads it when driver.call runs a routine.
  void click(Click c) { driver.click(c.x, c.y); }
  void click_marker(int edge) { click(marker_centre(edge)); }
  // Queues the clicks, then OK, and runs the cut loop to its end.
  void cut(const std::vector<Click>& clicks) {
    for (Click c : clicks) click(c);
    // The OK click is what makes CutLoop return. Without it the loop would use up the queue and
    // the call would end as WaitingForInput.
    click(kOkClick);
    // A failed ASSERT leaves this helper but not the test that called it, so the test's later
    // checks still run.
    ASSERT_EQ(driver.call(&game::Program::CutLoop), Result::Returned);
  }
  // Flags and page carry over from one call to the next, so toggling an edge twice cuts it and
  // joins it again.
  void toggle(int edge) { cut({marker_centre(edge)}); }

  // B is indexed by edge number from 1, so element 0 is skipped and edge n lands at index n - 1 of
  // the result.
  std::vector<int> cut_flags() const {
    return {program.B.begin() + 1, program.B.end()};
  }
  int pixel(int x, int y) const { return driver.pixel(x, y); }
  // The pixel and its four neighbours all have the colour.
  ::testing::AssertionResult plus_is(int x, int y, int colour) const {
    // An edge is a centre line plus copies shifted by one pixel left, right, up and down. The
    // three-pixel row and column through the point therefore catch a missing copy that the centre
    // pixel alone would not show.
    return box_is(driver.page(), x, y, x, y, colour) &&
                   box_is(driver.page(), x - 1, y, x + 1, y, colour) &&
                   box_is(driver.page(), x, y - 1, x, y + 1, colour)
               ? ::testing::AssertionSuccess()
               : ::testing::AssertionFailure()
                     << "around (" << x << ", " << y << ") not all " << colour
                     << "; centre is " << pixel(x, y);
  }

  // The driver must be declared before the reference below, which binds to its program; members
  // are initialised in order of declaration.
  testing_support::RoutineDriver driver;
  game::Program& program = driver.program;
};

TEST_F(Cutting, MarkersAreRingsOverTheEdgesAndOkIsABoxWithDarkText) {
  for (int edge = 1; edge <= 12; ++edge) {
    const Click c = marker_centre(edge);
    SCOPED_TRACE(edge);
    EXPECT_EQ(pixel(c.x + 5, c.y), 13);
    EXPECT_EQ(pixel(c.x - 5, c.y), 13);
    EXPECT_EQ(pixel(c.x, c.y + 5), 13);
    EXPECT_EQ(pixel(c.x, c.y - 5), 13);
    // The ring is not filled: distance 5 from the centre is lit, while the centre and distance 6
    // are not.
    EXPECT_NE(pixel(c.x, c.y), 13);
    EXPECT_NE(pixel(c.x + 6, c.y), 13);
  }
  // The same text drawn on an empty page serves as a mask: where it has a pixel the button must
  // show 0, elsewhere in the box 13.
  screen::Page text;
  screen::draw_symbol(text, figures::texts::kOk.standard, 160, 213, 2, 1, 1);
  int dark = 0;
  for (int y = 210; y <= 230; ++y) {
    for (int x = 160; x <= 190; ++x) {
      const int expected = text.at(x, y) ? 0 : 13;
      dark += expected == 0;
      ASSERT_EQ(pixel(x, y), expected)
          << "OK button at (" << x << ", " << y << ")";
    }
  }
  // Guards against an empty mask, with which a button without any text would pass the loop above.
  EXPECT_GT(dark, 20);
}

// A point on each edge's centre line, clear of markers and crossings.
struct EdgeProbe {
  int edge;
  int x, y;
  int drawn;   // as the figure leaves it
  int cut;     // after one click on its marker
  int joined;  // after a second click
};

// Edges 3, 9 and 12 are 10 when cut and 6 when joined; the others are 11 and 7. Edges 9 and 12
// start as 0 at their probes but show 6 once cut and rejoined, which is why drawn and joined are
// separate fields.
constexpr EdgeProbe kEdgeProbes[] = {
    {.edge = 1, .x = 30, .y = 150, .drawn = 7, .cut = 11, .joined = 7},
    {.edge = 2, .x = 130, .y = 150, .drawn = 7, .cut = 11, .joined = 7},
    {.edge = 3, .x = 80, .y = 110, .drawn = 6, .cut = 10, .joined = 6},
    {.edge = 4, .x = 180, .y = 110, .drawn = 7, .cut = 11, .joined = 7},
    {.edge = 5, .x = 70, .y = 90, .drawn = 7, .cut = 11, .joined = 7},
    {.edge = 6, .x = 170, .y = 90, .drawn = 7, .cut = 11, .joined = 7},
    {.edge = 7, .x = 50, .y = 130, .drawn = 7, .cut = 11, .joined = 7},
    {.edge = 8, .x = 100, .y = 80, .drawn = 7, .cut = 11, .joined = 7},
    {.edge = 9, .x = 70, .y = 190, .drawn = 0, .cut = 10, .joined = 6},
    {.edge = 10, .x = 170, .y = 190, .drawn = 7, .cut = 11, .joined = 7},
    {.edge = 11, .x = 50, .y = 230, .drawn = 7, .cut = 11, .joined = 7},
    {.edge = 12, .x = 100, .y = 180, .drawn = 0, .cut = 10, .joined = 6},
};

TEST_F(Cutting, EachMarkerTogglesItsEdgeAndItsColour) {
  for (const EdgeProbe& p : kEdgeProbes) {
    SCOPED_TRACE(p.edge);
    EXPECT_TRUE(plus_is(p.x, p.y, p.drawn));
    // Starting from zeros is right for each edge because the previous pass left its own edge
    // joined. Comparing all twelve flags also catches a marker that toggles a second edge.
    std::vector<int> flags(12, 0);
    toggle(p.edge);
    flags[p.edge - 1] = 1;
    EXPECT_EQ(cut_flags(), flags);
    EXPECT_TRUE(plus_is(p.x, p.y, p.cut));
    toggle(p.edge);
    flags[p.edge - 1] = 0;
    EXPECT_EQ(cut_flags(), flags);
    EXPECT_TRUE(plus_is(p.x, p.y, p.joined));
    // CC is back at 7 even after edges 3, 9 and 12, which were just redrawn in 6.
    EXPECT_EQ(program.CC, 7);
  }
}

TEST_F(Cutting, RedrawnEdge3HasAllFiveStrokes) {
  struct Case {
    int x, y;
    int drawn, cut, joined;
  };
  // Edge 3 runs from (80, 80) to (80, 180), so these two points lie one pixel beyond its ends,
  // where just the copies shifted up and down reach.
  constexpr Case kEnds[] = {
      {80, 79, 7, 10, 6},   // (X, Y-1): the top-back row before
      {80, 181, 0, 10, 6},  // (X, Y+101): erased with edge 12 before
  };
  for (const Case& c : kEnds) EXPECT_EQ(pixel(c.x, c.y), c.drawn);
  toggle(3);
  for (const Case& c : kEnds) EXPECT_EQ(pixel(c.x, c.y), c.cut);
  toggle(3);
  for (const Case& c : kEnds) EXPECT_EQ(pixel(c.x, c.y), c.joined);
}

TEST_F(Cutting, CuttingAndJoiningEdge2ClosesItsGap) {
  // Edge 12 crosses edge 2 at (130, 180), and the 3 by 3 box there starts out as 0.
  EXPECT_TRUE(box_is(driver.page(), 129, 179, 131, 181, 0));
  toggle(2);
  EXPECT_TRUE(box_is(driver.page(), 129, 179, 131, 181, 11));
  toggle(2);
  // Checks the full bar, three pixels wide and 101 long, so no part of the gap may remain after
  // rejoining.
  EXPECT_TRUE(box_is(driver.page(), 129, 130, 131, 230, 7));
}

TEST_F(Cutting, WhereEdgesCrossTheOneRedrawnLastShows) {
  struct Case {
    int first, second;
    int x, y;
    int colour;
  };
  // Both crossings are tried in both orders, so a fixed drawing order would fail one case of each
  // pair.
  constexpr Case kCases[] = {
      {.first = 12, .second = 2, .x = 130, .y = 180, .colour = 11},
      {.first = 2, .second = 12, .x = 130, .y = 180, .colour = 10},
      {.first = 3, .second = 7, .x = 80, .y = 130, .colour = 11},
      {.first = 7, .second = 3, .x = 80, .y = 130, .colour = 10},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.first << " then " << c.second);
    // Clears the flags but not the page. Otherwise the second case would rejoin edges 2 and 12 and
    // paint 7 and 6 instead of 11 and 10.
    program.B.fill(0);
    toggle(c.first);
    toggle(c.second);
    EXPECT_TRUE(plus_is(c.x, c.y, c.colour));
  }
}

enum class Ends { No, AtOk, AtQuit };

struct HitCase {
  int x, y;
  int toggles;  // the edge toggled, 0 for none
  Ends ends;
};

// Positions on and just inside the bounds of a few hit boxes.
constexpr HitCase kHitCases[] = {
    {25, 190, 0, Ends::No},     {26, 190, 1, Ends::No},  // marker 1, left
    {34, 190, 1, Ends::No},     {35, 190, 0, Ends::No},  // right
    {30, 185, 0, Ends::No},     {30, 186, 1, Ends::No},  // top
    {30, 194, 1, Ends::No},     {30, 195, 0, Ends::No},  // bottom
    {26, 186, 1, Ends::No},     {34, 194, 1, Ends::No},  // corners
    {135, 80, 0, Ends::No},     {136, 80, 8, Ends::No},  // marker 8
    {144, 84, 8, Ends::No},     {140, 75, 0, Ends::No},
    {140, 85, 0, Ends::No},     {136, 176, 12, Ends::No},
    {144, 184, 12, Ends::No},  // marker 12
    {145, 180, 0, Ends::No},    {140, 175, 0, Ends::No},
    {159, 209, 10, Ends::No},  // marker 10, beside the OK button
    {160, 210, 0, Ends::No},   // the corner both share
    {161, 211, 0, Ends::AtOk},  {189, 229, 0, Ends::AtOk},  // OK button
    {160, 220, 0, Ends::No},    {190, 220, 0, Ends::No},
    {175, 210, 0, Ends::No},    {175, 230, 0, Ends::No},
    {496, 28, 0, Ends::AtQuit}, {549, 46, 0, Ends::AtQuit},  // quit button
    {495, 37, 0, Ends::No},     {550, 37, 0, Ends::No},
    {520, 27, 0, Ends::No},     {520, 47, 0, Ends::No},
    {300, 300, 0, Ends::No},  // nowhere
};

// Nothing is drawn here, so hits must come from X and Y rather than from pixels. Marker 1, centred
// at x = 30, accepts 26 to 34 and refuses its bounds 25 and 35.
TEST(CuttingHitBoxes, OnlyPositionsStrictlyInsideABoxCount) {
  for (const HitCase& c : kHitCases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
    // A new driver for each position keeps flags and queued input from one case out of the next.
    testing_support::RoutineDriver driver;
    game::Program& program = driver.program;
    program.X = 80;
    program.Y = 80;
    program.GP = 0;
    driver.click(c.x, c.y);
    const Result result = driver.call(&game::Program::CutLoop);
    // No OK is queued after the click, so Returned means that this click itself hit OK or quit.
    EXPECT_EQ(result,
              c.ends == Ends::No ? Result::WaitingForInput : Result::Returned);
    // Both buttons make the loop return; GP tells them apart.
    EXPECT_EQ(program.GP, c.ends == Ends::AtQuit ? 1 : 0);
    // The position is stored even when it hits nothing.
    EXPECT_EQ(program.MX, c.x);
    EXPECT_EQ(program.MY, c.y);
    for (int edge = 1; edge <= 12; ++edge)
      EXPECT_EQ(program.B[edge], edge == c.toggles ? 1 : 0) << "edge " << edge;
  }
}

TEST_F(Cutting, OnlyThePositionAtTheReleaseCounts) {
  struct Case {
    Click press, release;
    int toggled;
  };
  const Click marker2 = marker_centre(2);
  // The third case presses on one marker and releases on another: edge 2 must toggle and edge 1
  // must not.
  const Case kCases[] = {
      {.press = marker2, .release = {300, 300}, .toggled = 0},
      {.press = {300, 300}, .release = marker2, .toggled = 2},
      {.press = marker_centre(1), .release = marker2, .toggled = 2},
  };
  for (const Case& c : kCases) {
    program.B.fill(0);
    driver.press(c.press.x, c.press.y);
    driver.release(c.release.x, c.release.y);
    click(kOkClick);
    ASSERT_EQ(driver.call(&game::Program::CutLoop), Result::Returned);
    for (int edge = 1; edge <= 12; ++edge)
      EXPECT_EQ(program.B[edge], edge == c.toggled ? 1 : 0) << "edge " << edge;
  }
}

TEST_F(Cutting, AMissOrOkDrawsNothing) {
  // Taken by value, because the driver's page changes as the loop draws.
  const screen::Page before = driver.page();
  // A point far from everything, the left bound of marker 1, and the corner shared by marker 10
  // and the OK button.
  cut({{300, 300}, {25, 190}, {160, 210}});
  EXPECT_TRUE(pages_match(before, driver.page()));
  EXPECT_EQ(cut_flags(), std::vector<int>(12, 0));
}

TEST_F(Cutting, QuitEndsTheLoopWithTheCutsAsTheyAre) {
  click_marker(4);
  click_marker(9);
  click(kQuitClick);
  click_marker(5);  // never read
  // Edge 5 was queued after quit, so its flag staying 0 below shows that the loop stopped reading
  // there.
  ASSERT_EQ(driver.call(&game::Program::CutLoop), Result::Returned);
  EXPECT_EQ(program.GP, 1);
  std::vector<int> flags(12, 0);
  flags[4 - 1] = flags[9 - 1] = 1;
  EXPECT_EQ(cut_flags(), flags);
}

TEST(CuttingInTheGame, QuitWhileCuttingClearsThePictureAndShowsTheSelection) {
  testing_support::ProgramHarness harness;
  harness.click(testing_support::kNet1Cell.x, testing_support::kNet1Cell.y);
  for (int edge : {2, 8, 12}) {
    const Click c = marker_centre(edge);
    harness.click(c.x, c.y);
  }
  harness.click(kQuitClick.x, kQuitClick.y);
  // Here the program waits at the net selection again, not in the cut loop; the page comparison
  // below confirms it.
  ASSERT_EQ(harness.run(),
            testing_support::ProgramHarness::Outcome::WaitingForInput);
  EXPECT_EQ(harness.program.GP, 1);
  EXPECT_EQ(harness.program.B[2], 1);  // kept until the next puzzle starts
  EXPECT_TRUE(pages_match(testing_support::selection_page(), harness.page()));
}

}  // namespace
