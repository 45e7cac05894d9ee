// A double-click on the quit button leaves the puzzle but does not also end
// the program from the selection screen that comes up under it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "figures/answer_data.h"
#include "tests/support/page_compare.h"
#include "tests/support/program_harness.h"
#include "tests/support/puzzle_flow.h"

namespace {

using namespace std::chrono_literals;
using testing_support::kNet1Cell;
using testing_support::kOkClick;
using testing_support::kQuitClick;
using Outcome = testing_support::ProgramHarness::Outcome;

// The press on the selection screen's quit button comes `gap` after the
// release that left the puzzle by the puzzle's own quit button; it counts
// from 0.5 s on. The gap runs from that release, however long the leaving
// click was held, and what the press comes after is the program's clock,
// however long the button is then held.
TEST(QuitDoubleClick, TheSelectionScreensQuitTakesNoPressWithinHalfASecond) {
  struct Case {
    std::chrono::nanoseconds leaving_held;
    std::chrono::nanoseconds gap;
    std::chrono::nanoseconds held;
    Outcome outcome;
  };
  const Case cases[] = {
      {0ms, 0ms, 0ms, Outcome::WaitingForInput},
      {0ms, 120ms, 0ms, Outcome::WaitingForInput},
      {0ms, 499ms, 0ms, Outcome::WaitingForInput},
      {0ms, 300ms, 700ms, Outcome::WaitingForInput},  // released after 1 s
      {400ms, 200ms, 0ms, Outcome::WaitingForInput},  // 600 ms after its press
      {400ms, 499ms, 0ms, Outcome::WaitingForInput},
      {0ms, 500ms, 0ms, Outcome::ProgramEnded},
      {400ms, 500ms, 0ms, Outcome::ProgramEnded},
      {0ms, 600ms, 0ms, Outcome::ProgramEnded},
      {0ms, 1s, 0ms, Outcome::ProgramEnded},
  };
  const auto ms = [](std::chrono::nanoseconds t) {
    return std::to_string(t.count() / 1'000'000) + " ms";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("leaving click held " + ms(c.leaving_held) + ", gap " +
                 ms(c.gap) + ", held " + ms(c.held));
    testing_support::ProgramHarness harness;
    harness.click(kNet1Cell.x, kNet1Cell.y);
    harness.press(kQuitClick.x, kQuitClick.y);  // leaves the puzzle
    harness.wait(c.leaving_held);
    harness.release(kQuitClick.x, kQuitClick.y);
    harness.wait(c.gap);
    harness.press(kQuitClick.x, kQuitClick.y);
    harness.wait(c.held);
    harness.release(kQuitClick.x, kQuitClick.y);
    EXPECT_EQ(harness.run(), c.outcome);
    EXPECT_EQ(harness.backend.ended(), c.outcome == Outcome::ProgramEnded);
    if (c.outcome == Outcome::WaitingForInput) {
      EXPECT_TRUE(testing_support::pages_match(
          testing_support::selection_page(), harness.page()));
    }
  }
}

// Only the quit button is guarded, and only after a puzzle was left by quit:
// a net is picked at once, a quit soon after a solved puzzle ends the
// program, and a refused quit is an ignored click like any other.
TEST(QuitDoubleClick, NothingElseChanges) {
  {
    SCOPED_TRACE("a net cell right after leaving");
    testing_support::ProgramHarness harness;
    harness.click(kNet1Cell.x, kNet1Cell.y);
    harness.click(kQuitClick.x, kQuitClick.y);
    harness.click(410, 100);  // net 2
    EXPECT_EQ(harness.run(), Outcome::WaitingForInput);
    EXPECT_EQ(harness.program.II, 2);
  }
  {
    SCOPED_TRACE("quit right after a solved puzzle");
    testing_support::ProgramHarness harness;
    harness.click(kNet1Cell.x, kNet1Cell.y);
    for (const int edge : testing_support::cut_edges(
             std::string(figures::kAnswerData[0]).substr(0, 12))) {
      const testing_support::Click c = testing_support::marker_centre(edge);
      harness.click(c.x, c.y);
    }
    harness.click(kOkClick.x, kOkClick.y);
    harness.click(kQuitClick.x, kQuitClick.y);
    EXPECT_EQ(harness.run(), Outcome::ProgramEnded);
    EXPECT_EQ(harness.program.RW, 1);
  }
  {
    SCOPED_TRACE("a refused quit, then a net, then quit later");
    testing_support::ProgramHarness harness;
    harness.click(kNet1Cell.x, kNet1Cell.y);
    harness.click(kQuitClick.x, kQuitClick.y);
    harness.click(kQuitClick.x, kQuitClick.y);  // refused
    harness.click(410, 100);                    // net 2
    harness.click(kQuitClick.x, kQuitClick.y);  // leaves net 2
    harness.wait(1s);
    harness.click(kQuitClick.x, kQuitClick.y);  // ends
    EXPECT_EQ(harness.run(), Outcome::ProgramEnded);
    EXPECT_EQ(harness.program.II, 2);
  }
}

}  // namespace
