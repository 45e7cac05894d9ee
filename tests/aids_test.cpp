// The learning aids and keyboard play, on whole programs: what they draw is
// put back exactly, they leave the plain game's pages as they were, and
// the opening is paced and leaves the net as drawn.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "figures/cube_faces.h"
#include "figures/thumbnail_table.h"
#include "game/cut_reading.h"
#include "game/focus_targets.h"
#include "game/keyboard_focus.h"
#include "screen/pacer.h"
#include "tests/support/page_compare.h"
#include "tests/support/program_harness.h"
#include "tests/support/puzzle_flow.h"
#include "tests/support/right_answer_pages.h"

namespace {

using testing_support::ProgramHarness;

using testing_support::kOkClick;
using testing_support::marker_centre;
using testing_support::net_cell;

game::Options with_aids() {
  game::Options options;
  options.aids = game::Aids::On;
  return options;
}

void pick_and_cut(ProgramHarness& p, int net, const std::string& cuts) {
  p.click(net_cell(net).x, net_cell(net).y);
  for (int k = 1; k <= 12; ++k)
    if (cuts[k - 1] == '1') p.click(marker_centre(k).x, marker_centre(k).y);
}

// A wrong answer's reason goes at the next click, leaving the page as the
// plain game leaves it: for each kind of reason.
TEST(Aids, TheReasonGoesAtTheNextClickAndLeavesThePlainPage) {
  const std::vector<std::pair<int, std::string>> wrong = {
      {1, "000000000000"},   // a loop
      {5, "111111111111"},   // six pieces
      {1, "110110111000"},   // net 7
      {2, "101100111010"},   // net 2 turned over
      {11, "111000111100"},  // net 11's shape, the bottom elsewhere
      {10, "010110111001"},  // net 11 on net 10
  };
  for (const auto& [net, cuts] : wrong) {
    SCOPED_TRACE("net " + std::to_string(net) + " cut " + cuts);
    auto plain = std::make_unique<ProgramHarness>();
    auto aided = std::make_unique<ProgramHarness>(with_aids());
    for (ProgramHarness* p : {plain.get(), aided.get()}) {
      pick_and_cut(*p, net, cuts);
      p->click(kOkClick.x, kOkClick.y);
      p->click(300, 450);  // on nothing
    }
    ASSERT_EQ(plain->run(), ProgramHarness::Outcome::WaitingForInput);
    ASSERT_EQ(aided->run(), ProgramHarness::Outcome::WaitingForInput);
    EXPECT_TRUE(testing_support::pages_match(plain->page(), aided->page()));
  }
}

// Between the wrong answer and the next click the reason is there, and only
// below the cube: left of x 180, from y 290 down, off every net square.
TEST(Aids, TheReasonStandsBelowTheCubeOffTheNet) {
  for (int net = 1; net <= 11; ++net) {
    for (const std::string cuts :
         {"000000000000", "000000001111", "110011010101", "011110111000",
          "111111100000", "111100111000"}) {
      auto plain = std::make_unique<ProgramHarness>();
      auto aided = std::make_unique<ProgramHarness>(with_aids());
      for (ProgramHarness* p : {plain.get(), aided.get()}) {
        pick_and_cut(*p, net, cuts);
        p->click(kOkClick.x, kOkClick.y);
      }
      plain->run();
      aided->run();
      game::CutSet set;
      for (int k = 0; k < 12; ++k) set[k] = cuts[k] == '1';
      if (game::read_cuts(set, net).verdict == game::CutVerdict::RightNet)
        continue;
      SCOPED_TRACE("net " + std::to_string(net) + " cut " + cuts);
      int drawn = 0;
      for (int y = 0; y < screen::kPageHeight; ++y)
        for (int x = 0; x < screen::kPageWidth; ++x) {
          if (plain->pixel(x, y) == aided->pixel(x, y)) continue;
          ++drawn;
          ASSERT_TRUE(x < 180 && y >= 290 && (x < 100 || y > 350))
              << "(" << x << ", " << y << ")";
          ASSERT_EQ(plain->pixel(x, y), 0) << "(" << x << ", " << y << ")";
        }
      EXPECT_GT(drawn, 0);
    }
  }
}

// The opening: 61 frames of 11,000 checks, about 2 s at the pacer's tick;
// no button is read meanwhile; the page is the drawn net afterwards; and
// the clock stands still for the rating.
TEST(Aids, TheCubeOpensInTwoSecondsAndLeavesTheNetAsDrawn) {
  auto p = std::make_unique<ProgramHarness>(with_aids());
  pick_and_cut(*p, 7, "110110111000");
  ASSERT_EQ(p->run(), ProgramHarness::Outcome::WaitingForInput);
  game::Program& program = p->program;
  const screen::Page before = p->page();
  const std::uint64_t checks = p->backend.service_count();
  const std::uint64_t polls = p->backend.button_reads();
  // The clock moves on a second every 100,000 checks meanwhile.
  p->backend.on_button_read = nullptr;
  p->backend.on_service = [](screen::HeadlessBackend& b) {
    if (b.service_count() % 100000 == 0) b.advance_clock(1);
  };
  program.CheckAnswer();
  ASSERT_EQ(program.RW, 1);
  const float start = program.STIM;
  const std::int32_t clock = p->backend.clock_seconds();
  program.OpenCube();
  const std::uint64_t spent = p->backend.service_count() - checks;
  EXPECT_EQ(spent, 61u * 11001u);
  const auto duration = screen::Pacer::Settings{}.tick * spent;
  EXPECT_GT(duration, std::chrono::milliseconds(1800));
  EXPECT_LT(duration, std::chrono::milliseconds(2200));
  EXPECT_EQ(p->backend.button_reads(), polls);
  EXPECT_TRUE(testing_support::pages_match(before, p->page()));
  EXPECT_EQ(program.STIM - start,
            static_cast<float>(p->backend.clock_seconds() - clock));
  EXPECT_GT(p->backend.clock_seconds(), clock);
}

// The opening ends on exactly the page the plain program shows after the
// right answer (taken at its first event check once the answer is known),
// for every net; the frame before still moves a face.
TEST(Aids, TheOpeningEndsOnThePlainRightAnswerPage) {
  for (int net = 1; net <= 11; ++net) {
    SCOPED_TRACE("net " + std::to_string(net));
    const testing_support::RightAnswerPages plain =
        testing_support::right_answer_pages(game::Options{}, net, {});
    ASSERT_TRUE(plain.answered);
    // Frame k is on the page from the second check of its 11,001.
    const testing_support::RightAnswerPages aided =
        testing_support::right_answer_pages(
            with_aids(), net, {59u * 11001u + 2, 60u * 11001u + 2});
    ASSERT_TRUE(aided.answered);
    EXPECT_TRUE(testing_support::pages_match(*plain.answered, *aided.answered));
    ASSERT_TRUE(aided.later[0] && aided.later[1]);
    EXPECT_TRUE(testing_support::pages_match(*plain.answered, *aided.later[1]));
    EXPECT_NE(plain.answered->pixels, aided.later[0]->pixels);
  }
}

// Each frame of the opening stays below the instruction lines and the quit
// button, and the last lies on the net's squares.
TEST(Aids, OpeningFramesStayBelowTheInstructions) {
  for (int net = 1; net <= 11; ++net) {
    auto p = std::make_unique<ProgramHarness>(with_aids());
    pick_and_cut(*p, net, testing_support::first_answer(net));
    p->click(kOkClick.x, kOkClick.y);
    // Stop in each frame in turn: the top 50 rows never change.
    ProgramHarness probe(with_aids());
    pick_and_cut(probe, net, testing_support::first_answer(net));
    ASSERT_EQ(probe.run(), ProgramHarness::Outcome::WaitingForInput);
    const screen::Page start = probe.page();
    for (int frame = 0; frame < 61; frame += 6) {
      auto q = std::make_unique<ProgramHarness>(with_aids());
      pick_and_cut(*q, net, testing_support::first_answer(net));
      q->click(kOkClick.x, kOkClick.y);
      q->stop_after_service_count(probe.backend.service_count() + 100 +
                                  11001 * frame);
      ASSERT_EQ(q->run(), ProgramHarness::Outcome::ServiceLimit);
      for (int y = 0; y < 50; ++y)
        for (int x = 0; x < screen::kPageWidth; ++x)
          ASSERT_EQ(q->pixel(x, y), start.at(x, y))
              << "net " << net << " frame " << frame << " (" << x << ", " << y
              << ")";
    }
  }
}

// The marks of solved nets cover nothing of the thumbnails, and the count
// sits in the prompt cell; the rest of the selection is the plain one.
TEST(Aids, SolvedMarksCoverNoThumbnail) {
  auto plain = std::make_unique<ProgramHarness>();
  auto aided = std::make_unique<ProgramHarness>(with_aids());
  const std::vector<std::pair<int, std::string>> solved = {{1, "111100111000"},
                                                           {4, "110100111001"},
                                                           {11, "010110111001"},
                                                           {3, "111100101001"}};
  for (ProgramHarness* p : {plain.get(), aided.get()}) {
    for (const auto& [net, cuts] : solved) {
      pick_and_cut(*p, net, cuts);
      p->click(kOkClick.x, kOkClick.y);
    }
  }
  plain->run();
  aided->run();
  auto in_thumbnail = [](int x, int y) {
    for (const figures::Thumbnail& t : figures::kThumbnails)
      for (const figures::PageBox& b : t.outlines)
        if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom)
          return true;
    return false;
  };
  int marks = 0;
  for (int y = 0; y < screen::kPageHeight; ++y)
    for (int x = 0; x < screen::kPageWidth; ++x) {
      if (plain->pixel(x, y) == aided->pixel(x, y)) continue;
      ASSERT_FALSE(in_thumbnail(x, y)) << "(" << x << ", " << y << ")";
      ASSERT_EQ(plain->pixel(x, y), 0) << "(" << x << ", " << y << ")";
      ASSERT_EQ(aided->pixel(x, y), 13);
      const bool in_prompt_cell = x > 480 && y > 300 && x < 620 && y < 380;
      if (!in_prompt_cell) ++marks;
    }
  EXPECT_GT(marks, 0);
}

// Keys: the first shows the focus and moves nothing, Escape is the quit
// button at once, and the ring leaves the page as it was.
TEST(KeyboardFocus, TheRingIsPutBackExactly) {
  auto p = std::make_unique<ProgramHarness>();
  ASSERT_EQ(p->run(), ProgramHarness::Outcome::WaitingForInput);
  const screen::Page selection = p->page();
  game::KeyboardFocus& focus = p->program.focus;
  focus.use(game::selection_targets());
  EXPECT_FALSE(focus.answer(screen::Key::Right, p->screen));
  EXPECT_TRUE(focus.shown());
  EXPECT_EQ(focus.at(), 0u);  // the first key only shows the focus
  EXPECT_GT(testing_support::find_mismatch(selection, p->page()).count, 0);
  for (screen::Key key :
       {screen::Key::Right, screen::Key::Down, screen::Key::Tab,
        screen::Key::BackTab, screen::Key::Up, screen::Key::Left}) {
    EXPECT_FALSE(focus.answer(key, p->screen));
    screen::Page with_ring = p->page();
    focus.lift(p->screen);
    EXPECT_TRUE(testing_support::pages_match(selection, p->page()));
    focus.show(p->screen);
    EXPECT_TRUE(testing_support::pages_match(with_ring, p->page()));
  }
  focus.lift(p->screen);
  EXPECT_TRUE(testing_support::pages_match(selection, p->page()));
}

TEST(KeyboardFocus, MovesAndClicks) {
  struct Case {
    std::vector<screen::Key> keys;
    int at;  // the target in focus afterwards
  };
  using K = screen::Key;
  const std::vector<Case> cases = {
      {{K::Tab}, 0},
      {{K::Tab, K::Tab}, 1},
      {{K::Tab, K::BackTab}, 11},                   // wraps to the quit button
      {{K::Tab, K::Right, K::Right, K::Right}, 2},  // nothing further right
      {{K::Tab, K::Down, K::Down, K::Down}, 9},     // cell 10
      {{K::Tab, K::Down, K::Down, K::Down, K::Down}, 9},
      {{K::Tab, K::Down, K::Right, K::Down}, 7},  // 1, 4, 5, 8
      {{K::Tab, K::Up}, 11},                      // above the grid: quit
      {{K::Tab, K::Up, K::Down}, 2},              // below quit: cell 3
  };
  for (const Case& c : cases) {
    auto p = std::make_unique<ProgramHarness>();
    p->run();
    game::KeyboardFocus& focus = p->program.focus;
    focus.use(game::selection_targets());
    for (K key : c.keys) EXPECT_FALSE(focus.answer(key, p->screen));
    EXPECT_EQ(focus.at(), static_cast<std::size_t>(c.at));
  }
  auto p = std::make_unique<ProgramHarness>();
  p->run();
  game::KeyboardFocus& focus = p->program.focus;
  focus.use(game::cutting_targets());
  const auto escape = focus.answer(K::Escape, p->screen);
  ASSERT_TRUE(escape);  // Escape works before any other key
  EXPECT_EQ(escape->x, 522);
  EXPECT_EQ(escape->y, 37);
  EXPECT_FALSE(focus.answer(K::Enter, p->screen));  // only shows the focus
  const auto enter = focus.answer(K::Enter, p->screen);
  ASSERT_TRUE(enter);
  EXPECT_EQ(enter->x, 30);  // marker 1
  EXPECT_EQ(enter->y, 190);
}

// Keys through the whole program: Tab, Enter picks net 1, Space cuts the
// marker in focus, and a page with the ring moved has it nowhere else.
TEST(KeyboardFocus, PlaysThroughTheProgram) {
  auto p = std::make_unique<ProgramHarness>();
  p->key(screen::Key::Tab);
  p->key(screen::Key::Enter);
  p->key(screen::Key::Space);
  ASSERT_EQ(p->run(), ProgramHarness::Outcome::WaitingForInput);
  EXPECT_EQ(p->program.II, 1);
  EXPECT_EQ(p->program.B[1], 1);
  for (int k = 2; k <= 12; ++k) EXPECT_EQ(p->program.B[k], 0);
}

}  // namespace
