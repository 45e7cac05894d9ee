// Feedback: the wrong-answer flash, the rating target for each time band, and
// both outcomes of "OK" played through the whole program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "figures/texts.h"
#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "screen/primitives.h"
#include "screen/screen.h"
#include "tests/support/page_compare.h"
#include "tests/support/program_harness.h"
#include "tests/support/puzzle_flow.h"

namespace {

using testing_support::box_is;
using testing_support::Click;
using testing_support::marker_centre;
using testing_support::pages_match;
using testing_support::ProgramHarness;
using Outcome = ProgramHarness::Outcome;

// The message's glyph pixels, as a page with 1 where a glyph covers.
screen::Page wrong_message_glyphs() {
  screen::Page glyphs;
  screen::draw_symbol(glyphs, figures::texts::kWrong.standard, 0, 250, 3, 3, 1);
  return glyphs;
}

int count_glyph_pixels(const screen::Page& glyphs) {
  int n = 0;
  for (auto p : glyphs.pixels) n += p != 0;
  return n;
}

// Every glyph pixel has `colour` on the page.
::testing::AssertionResult message_shows(const screen::Page& page, int colour) {
  const screen::Page glyphs = wrong_message_glyphs();
  if (count_glyph_pixels(glyphs) < 100)
    return ::testing::AssertionFailure() << "the message has no glyphs";
  for (int y = 0; y < screen::kPageHeight; ++y)
    for (int x = 0; x < screen::kPageWidth; ++x)
      if (glyphs.at(x, y) && page.at(x, y) != colour)
        return ::testing::AssertionFailure()
               << "glyph pixel (" << x << ", " << y << ") is "
               << int{page.at(x, y)} << ", expected " << colour;
  return ::testing::AssertionSuccess();
}

TEST(ShowWrong, FlashesTheMessageForTheWholePauseThenErasesIt) {
  screen::HeadlessBackend backend;
  screen::Screen screen(backend);
  game::Program program(screen);
  // Something under the message, as net 11's left face would be.
  screen.DrawLine(100, 250, 200, 350, 9, screen::LineMode::FilledBox, 9);
  const screen::Page before = screen.page();

  std::vector<std::pair<std::uint64_t, screen::Page>> seen;
  backend.on_service = [&](screen::HeadlessBackend& b) {
    const std::uint64_t n = b.service_count();
    if (n == 1 || n == 75000 || n == 150000)
      seen.emplace_back(n, screen.page());
  };
  program.ShowWrong();

  EXPECT_EQ(backend.service_count(), 150000u);
  ASSERT_EQ(seen.size(), 3u);
  const screen::Page glyphs = wrong_message_glyphs();
  auto glyph = [&](int x, int y) { return glyphs.at(x, y) != 0; };
  for (const auto& [n, page] : seen) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(message_shows(page, 5));
    EXPECT_TRUE(pages_match(before, page, glyph));
  }
  EXPECT_TRUE(message_shows(screen.page(), 0));
  EXPECT_TRUE(pages_match(before, screen.page(), glyph));
}

// The colour-13 runs met walking out from the target's centre, as
// [first, last] distances.
using Runs = std::vector<std::pair<int, int>>;

Runs target_runs(const screen::Page& page, int dx, int dy) {
  Runs runs;
  bool in_run = false;
  for (int d = 0; d <= 170; ++d) {
    const bool lit = page.at(370 + d * dx, 200 + d * dy) == 13;
    if (lit && !in_run) runs.push_back({d, d});
    if (lit) runs.back().second = d;
    in_run = lit;
  }
  return runs;
}

struct BandCase {
  float seconds;
  int rings;
  // Rings 1 to 3 show as two separate circles each (their fills start on
  // their own inner circle, which stops them); ring 4's fill runs out to its
  // inner circle from ring 3's outer circle, or from the centre without
  // ring 3; ring 5's band likewise from ring 4's outer circle; ring 5's outer
  // circle stands alone. Along a ray from the centre this gives:
  int runs_along_a_ray;
};

constexpr BandCase kBandCases[] = {
    {.seconds = -5, .rings = 5, .runs_along_a_ray = 8},
    {.seconds = 0, .rings = 5, .runs_along_a_ray = 8},
    {.seconds = 19, .rings = 5, .runs_along_a_ray = 8},
    {.seconds = 20, .rings = 4, .runs_along_a_ray = 6},
    {.seconds = 29, .rings = 4, .runs_along_a_ray = 6},
    {.seconds = 30, .rings = 3, .runs_along_a_ray = 4},
    {.seconds = 59, .rings = 3, .runs_along_a_ray = 4},
    {.seconds = 60, .rings = 2, .runs_along_a_ray = 3},
    {.seconds = 119, .rings = 2, .runs_along_a_ray = 3},
    {.seconds = 120, .rings = 1, .runs_along_a_ray = 2},
    {.seconds = 5000, .rings = 1, .runs_along_a_ray = 2},
};

class ShowRating : public ::testing::Test {
 protected:
  // Rates a puzzle that started at clock 1000 and took `seconds`, on a page
  // where the target's area was colour 4 before.
  void rate(float seconds) {
    program.StartUp();
    screen.DrawLine(200, 40, 540, 360, 4, screen::LineMode::FilledBox, 4);
    before = screen.page();
    program.STIM = 1000;
    backend.set_clock(static_cast<std::int32_t>(1000 + seconds));
    program.ShowRating();
  }

  screen::HeadlessBackend backend;
  screen::Screen screen{backend};
  game::Program program{screen};
  screen::Page before;
};

TEST_F(ShowRating, TheFasterTheMoreRings) {
  for (const BandCase& c : kBandCases) {
    SCOPED_TRACE(::testing::Message()
                 << c.seconds << " s, " << c.rings << " rings");
    rate(c.seconds);
    EXPECT_EQ(program.TIM, c.seconds);
    const Runs up = target_runs(screen.page(), 0, -1);
    EXPECT_EQ(static_cast<int>(up.size()), c.runs_along_a_ray);
    EXPECT_EQ(target_runs(screen.page(), 0, 1), up);
    EXPECT_EQ(target_runs(screen.page(), 1, 0), up);
    EXPECT_EQ(target_runs(screen.page(), -1, 0), up);
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(up.back(), std::make_pair(150, 150)) << "the outermost circle";
  }
}

TEST_F(ShowRating, PaintsOnlyTheTargetAndOnlyInItsColour) {
  for (const BandCase& c : kBandCases) {
    SCOPED_TRACE(c.seconds);
    rate(c.seconds);
    for (int y = 0; y < screen::kPageHeight; ++y) {
      for (int x = 0; x < screen::kPageWidth; ++x) {
        const int now = screen.page().at(x, y);
        if (now == before.at(x, y)) continue;
        ASSERT_EQ(now, 13) << "at (" << x << ", " << y << ")";
        ASSERT_LE(std::hypot(x - 370, y - 200), 150.5)
            << "at (" << x << ", " << y << ")";
      }
    }
  }
}

TEST_F(ShowRating, TwoMinutesOrMoreLeaveADiscAndACircle) {
  rate(120);
  const screen::Page& page = screen.page();
  for (int d = 0; d <= 140; ++d) ASSERT_EQ(page.at(370, 200 - d), 13) << d;
  for (int d = 141; d <= 149; ++d) ASSERT_EQ(page.at(370, 200 - d), 4) << d;
  EXPECT_EQ(page.at(370, 50), 13);
  EXPECT_EQ(page.at(370, 49), 4);
}

// --- Through the whole program -------------------------------------------

std::string first_answer_of_net(int net) {
  screen::HeadlessBackend backend;
  screen::Screen screen(backend);
  game::Program program(screen);
  program.StartUp();
  return program.RI[net][1];
}

// A session: pick net 1, a few seconds later cut `edges`.
struct Session {
  std::vector<int> edges;
  int seconds_before_net = 3;

  void queue(ProgramHarness& harness) const {
    harness.wait(seconds_before_net);
    harness.click(testing_support::kNet1Cell.x, testing_support::kNet1Cell.y);
    for (int edge : edges) {
      const Click c = marker_centre(edge);
      harness.click(c.x, c.y);
    }
  }
};

void click(ProgramHarness& harness, Click c) { harness.click(c.x, c.y); }

TEST(WrongAnswer, KeepsTheCutsAndThePicture) {
  const Session session{.edges = {2, 5, 12}};
  ProgramHarness before_ok;
  session.queue(before_ok);
  ASSERT_EQ(before_ok.run(), Outcome::WaitingForInput);

  ProgramHarness after;
  session.queue(after);
  click(after, testing_support::kOkClick);
  ASSERT_EQ(after.run(), Outcome::WaitingForInput);

  const game::Program& p = after.program;
  EXPECT_EQ(p.RW, 0);
  EXPECT_EQ(p.GP, 0);
  EXPECT_EQ(p.STIM, 3);
  EXPECT_EQ(p.B, before_ok.program.B);
  // The top-back centre row is drawn in C0 after every "OK", over marker 8.
  EXPECT_TRUE(box_is(after.page(), 80, 80, 180, 80, 7));
  EXPECT_TRUE(pages_match(before_ok.page(), after.page(), [](int x, int y) {
    return y == 80 && x >= 80 && x <= 180;
  }));
}

TEST(WrongAnswer, TheMessageShowsDuringThePauseAndCuttingGoesOn) {
  const Session session{.edges = {2, 5}};
  ProgramHarness before_ok;
  session.queue(before_ok);
  ASSERT_EQ(before_ok.run(), Outcome::WaitingForInput);
  EXPECT_TRUE(message_shows(before_ok.page(), 0));

  ProgramHarness mid_pause;
  session.queue(mid_pause);
  click(mid_pause, testing_support::kOkClick);
  mid_pause.stop_after_service_count(before_ok.backend.service_count() + 75000);
  ASSERT_EQ(mid_pause.run(), Outcome::ServiceLimit);
  EXPECT_TRUE(message_shows(mid_pause.page(), 5));

  // A second wrong answer flashes again; the next click goes on cutting.
  ProgramHarness next;
  session.queue(next);
  click(next, testing_support::kOkClick);
  click(next, testing_support::kOkClick);
  click(next, marker_centre(7));
  ASSERT_EQ(next.run(), Outcome::WaitingForInput);
  EXPECT_TRUE(message_shows(next.page(), 0));
  EXPECT_EQ(next.program.B[7], 1);
  EXPECT_EQ(next.pixel(50, 130), 11);
  EXPECT_EQ(next.program.RW, 0);
}

TEST(WrongAnswer, OkRedrawsTheCentreOfACutEdge8InTheJoinedColour) {
  ProgramHarness harness;
  Session{.edges = {8}}.queue(harness);
  click(harness, testing_support::kOkClick);
  ASSERT_EQ(harness.run(), Outcome::WaitingForInput);
  EXPECT_EQ(harness.program.RW, 0);
  EXPECT_EQ(harness.program.B[8], 1);
  const screen::Page& page = harness.page();
  EXPECT_TRUE(box_is(page, 80, 80, 180, 80, 7));   // centre row
  EXPECT_TRUE(box_is(page, 80, 79, 180, 79, 11));  // y-1 copy
  EXPECT_TRUE(box_is(page, 80, 81, 180, 81, 11));  // y+1 copy
  EXPECT_EQ(page.at(79, 80), 11);                  // x-1 copy's end
  EXPECT_EQ(page.at(181, 80), 11);                 // x+1 copy's end
}

TEST(RightAnswer, ShowsTheRingsForTheWholeTimeThenTheSelection) {
  const std::string answer = first_answer_of_net(1);
  ASSERT_EQ(answer.size(), 12u);
  // Fifteen seconds, a wrong "OK", ten more seconds, then the answer.
  auto queue = [&](ProgramHarness& harness) {
    Session{}.queue(harness);
    harness.wait(15);
    click(harness, testing_support::kOkClick);
    harness.wait(10);
    for (int edge : testing_support::cut_edges(answer))
      click(harness, marker_centre(edge));
  };

  ProgramHarness before_ok;
  queue(before_ok);
  ASSERT_EQ(before_ok.run(), Outcome::WaitingForInput);

  ProgramHarness holding;
  queue(holding);
  click(holding, testing_support::kOkClick);
  holding.stop_after_service_count(before_ok.backend.service_count() + 900000);
  ASSERT_EQ(holding.run(), Outcome::ServiceLimit);
  EXPECT_EQ(holding.program.RW, 1);
  EXPECT_EQ(holding.program.AN, answer);
  EXPECT_EQ(holding.program.TIM, 25);
  EXPECT_EQ(target_runs(holding.page(), 0, -1).size(), 6u) << "four rings";

  ProgramHarness after;
  queue(after);
  click(after, testing_support::kOkClick);
  ASSERT_EQ(after.run(), Outcome::WaitingForInput);
  EXPECT_TRUE(pages_match(testing_support::selection_page(), after.page()));
}

}  // namespace
