// Reduced motion and one-switch scanning, on whole programs: the reduced
// opening is three still pages over the opening's time, and a puzzle is
// solved with one switch pressed at moments worked out from the period.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/focus_targets.h"
#include "game/options.h"
#include "tests/support/page_compare.h"
#include "tests/support/program_harness.h"
#include "tests/support/puzzle_flow.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ProgramHarness;

using testing_support::kOkClick;
using testing_support::marker_centre;
using testing_support::net_cell;

using testing_support::first_answer;

game::Options reduced(game::Aids aids) {
  game::Options options;
  options.aids = aids;
  options.motion = game::Motion::Reduced;
  return options;
}

// The distinct pages shown at event checks while the cube opens (the page
// before it not counted), and the page it leaves.
struct Opening {
  std::vector<screen::Page> pages;
  std::uint64_t checks = 0;
  screen::Page after;
};

Opening watch_opening(const game::Options& options, int net) {
  auto p = std::make_unique<ProgramHarness>(options);
  p->click(net_cell(net).x, net_cell(net).y);
  for (int k = 1; k <= 12; ++k)
    if (first_answer(net)[k - 1] == '1')
      p->click(marker_centre(k).x, marker_centre(k).y);
  EXPECT_EQ(p->run(), ProgramHarness::Outcome::WaitingForInput);
  game::Program& program = p->program;
  program.CheckAnswer();
  EXPECT_EQ(program.RW, 1);
  Opening seen;
  const screen::Page before = p->page();
  std::uint64_t version = p->page().version;
  p->backend.on_button_read = nullptr;
  p->backend.on_service = [&](screen::HeadlessBackend& b) {
    const screen::Page& page = *b.page();
    if (page.version == version) return;
    version = page.version;
    if (page.pixels == before.pixels) return;
    for (const screen::Page& known : seen.pages)
      if (page.pixels == known.pixels) return;
    seen.pages.push_back(page);
  };
  const std::uint64_t start = p->backend.service_count();
  program.OpenCube();
  seen.checks = p->backend.service_count() - start;
  seen.after = p->page();
  EXPECT_TRUE(testing_support::pages_match(before, seen.after));
  return seen;
}

// Reduced, the opening shows three still pages (never more) for as long as
// the moving one takes, and ends on the page the moving one ends on.
TEST(ReducedMotion, TheOpeningIsThreeStillPagesOverTheSameTime) {
  for (const int net : {7, 4, 11, 1}) {
    SCOPED_TRACE("net " + std::to_string(net));
    game::Options moving;
    moving.aids = game::Aids::On;
    const Opening full = watch_opening(moving, net);
    const Opening still = watch_opening(reduced(game::Aids::On), net);
    EXPECT_GT(full.pages.size(), 30u);
    EXPECT_LE(still.pages.size(), 3u);
    EXPECT_GE(still.pages.size(), 2u);
    EXPECT_EQ(still.checks, full.checks);
    EXPECT_TRUE(testing_support::pages_match(still.after, full.after));
    // The steps are the moving opening's own frames: first and last.
    ASSERT_FALSE(still.pages.empty());
    EXPECT_TRUE(
        testing_support::pages_match(still.pages.front(), full.pages.front()));
    EXPECT_TRUE(
        testing_support::pages_match(still.pages.back(), full.pages.back()));
  }
}

// Without the aids there is no opening: reduced motion changes no page.
TEST(ReducedMotion, ChangesNothingWithoutTheAids) {
  ProgramHarness plain;
  ProgramHarness still(reduced(game::Aids::Off));
  for (ProgramHarness* p : {&plain, &still}) {
    p->click(net_cell(7).x, net_cell(7).y);
    for (int k = 1; k <= 12; ++k)
      if (first_answer(7)[k - 1] == '1')
        p->click(marker_centre(k).x, marker_centre(k).y);
    p->click(kOkClick.x, kOkClick.y);
    p->click(net_cell(2).x, net_cell(2).y);
    EXPECT_EQ(p->run(), ProgramHarness::Outcome::WaitingForInput);
  }
  EXPECT_EQ(plain.backend.service_count(), still.backend.service_count());
  EXPECT_TRUE(testing_support::pages_match(plain.page(), still.page()));
}

// How the one switch is pressed.
enum class Switch { Space, Enter, ClickAnywhere, TapAnywhere };

void press(ProgramHarness& p, Switch how) {
  switch (how) {
    case Switch::Space:
      p.key(screen::Key::Space);
      break;
    case Switch::Enter:
      p.key(screen::Key::Enter);
      break;
    case Switch::ClickAnywhere:
      p.click(600, 470);
      break;
    case Switch::TapAnywhere:
      p.tap(5, 5);
      break;
  }
}

// Waits until the ring has made `steps` steps from where it stood when the
// program began to wait, half a period into the step, and presses.
void switch_after(ProgramHarness& p, Switch how,
                  std::chrono::milliseconds period, int steps) {
  p.wait(std::chrono::nanoseconds(period * steps + period / 2));
  press(p, how);
}

// Every net, solved with one switch: the net is picked after as many steps
// as cells before it, each cut after as many as markers between, then OK.
// The clock runs meanwhile as a real one would (a tick a check), so that
// the flash, the hold and the opening take their time: the steps count
// from the start of each wait, and after a pick the ring starts on the
// first target of the new screen.
TEST(Scanning, SolvesEveryNetWithOneSwitch) {
  struct Case {
    Switch how;
    std::chrono::milliseconds period;
    game::Aids aids;
  };
  const std::vector<Case> cases = {
      {Switch::Space, game::kScanPeriod, game::Aids::Off},
      {Switch::Enter, game::kScanPeriod, game::Aids::On},
      {Switch::ClickAnywhere, 500ms, game::Aids::On},
      {Switch::TapAnywhere, 2000ms, game::Aids::Off},
  };
  for (const Case& c : cases) {
    for (int net = 1; net <= 11; ++net) {
      SCOPED_TRACE("net " + std::to_string(net) + ", switch " +
                   std::to_string(static_cast<int>(c.how)) + ", period " +
                   std::to_string(c.period.count()) + " ms");
      game::Options options;
      options.aids = c.aids;
      options.scan = c.period;
      auto p = std::make_unique<ProgramHarness>(options);
      switch_after(*p, c.how, c.period, net - 1);
      int at = 0;  // the cutting screen's ring starts on marker 1
      for (int k = 1; k <= 12; ++k) {
        if (first_answer(net)[k - 1] != '1') continue;
        switch_after(*p, c.how, c.period, k - 1 - at);
        at = k - 1;
      }
      switch_after(*p, c.how, c.period, 12 - at);  // OK
      p->backend.on_service = [](screen::HeadlessBackend& b) {
        b.advance_time(3us);
      };
      ASSERT_EQ(p->run(), ProgramHarness::Outcome::WaitingForInput);
      EXPECT_EQ(p->program.II, static_cast<float>(net));
      EXPECT_EQ(p->program.RW, 1);
      // Back on the selection, after the 3 s hold: the ring on net 1.
      EXPECT_EQ(p->program.focus.at(), 0u);
      EXPECT_TRUE(p->program.focus.shown());
    }
  }
}

// The ring shows from the start, steps once a period through every target
// and round again, and holds while nothing moves the clock.
TEST(Scanning, TheRingStepsOncePerPeriodFromTheStart) {
  game::Options options;
  options.scan = 1500ms;
  ProgramHarness p(options);
  EXPECT_EQ(p.run(), ProgramHarness::Outcome::WaitingForInput);
  EXPECT_TRUE(p.program.focus.shown());
  EXPECT_EQ(p.program.focus.at(), 0u);
  const std::size_t targets = game::selection_targets().size();
  const std::vector<std::pair<std::chrono::milliseconds, std::size_t>> moments =
      {{1499ms, 0},   {1500ms, 1},  {2999ms, 1}, {3000ms, 2},
       {16500ms, 11}, {18000ms, 0}, {19500ms, 1}};
  for (const auto& [moment, at] : moments) {
    ProgramHarness q(options);
    q.wait(std::chrono::nanoseconds(moment));
    q.wait(0);  // one more poll: the ring follows the clock at each
    EXPECT_EQ(q.run(), ProgramHarness::Outcome::WaitingForInput);
    EXPECT_EQ(q.program.focus.at(), at % targets) << moment.count() << " ms";
    EXPECT_TRUE(q.program.focus.shown());
  }
}

// Without scanning, time moves no ring and shows none.
TEST(Scanning, OffByDefault) {
  ProgramHarness p;
  p.wait(100);
  EXPECT_EQ(p.run(), ProgramHarness::Outcome::WaitingForInput);
  EXPECT_FALSE(p.program.focus.shown());
  EXPECT_EQ(p.program.focus.at(), 0u);
}

// The period's words: every door reads them here.
TEST(Scanning, ReadsThePeriodOrRefusesIt) {
  const std::vector<std::pair<std::string, std::optional<long>>> words = {
      {"--scan", 1500},     {"--scan=1", 1000},      {"--scan=2.5", 2500},
      {"--scan=0.25", 250}, {"--scan=1.0005", 1001}, {"--scan=1.00049", 1000},
      {"--scan=02", 2000},  {"--scan=60", 60000},    {"--scan=0.2", {}},
      {"--scan=61", {}},    {"--scan=", {}},         {"--scan=-1", {}},
      {"--scan=1e1", {}},   {"--scan=.5", {}},       {"--scan=1.", {}},
      {"--scan=1.2.3", {}}, {"--scan=nan", {}},      {"--scan=inf", {}},
      {"--scanner", {}},    {"--scan=0x10", {}},     {"--scan= 1", {}}};
  for (const auto& [word, period] : words) {
    game::Options options;
    EXPECT_EQ(game::set_option(word, options), period.has_value()) << word;
    EXPECT_EQ(options.scan.has_value(), period.has_value()) << word;
    if (period) {
      EXPECT_EQ(options.scan->count(), *period) << word;
    }
  }
  // The page address: scan=1 is the usual period, any other value seconds.
  game::Options page;
  EXPECT_TRUE(game::set_address_option("scan", "1", page));
  EXPECT_EQ(page.scan, game::kScanPeriod);
  EXPECT_TRUE(game::set_address_option("scan", "2", page));
  EXPECT_EQ(page.scan, std::chrono::milliseconds(2000));
  EXPECT_TRUE(game::set_address_option("reduced-motion", "1", page));
  EXPECT_EQ(page.motion, game::Motion::Reduced);
  game::Options untouched;
  EXPECT_FALSE(game::set_address_option("scan", "", untouched));
  EXPECT_FALSE(game::set_address_option("aids", "yes", untouched));
  EXPECT_FALSE(untouched.scan.has_value());
  EXPECT_EQ(untouched.aids, game::Aids::Off);
}

// The usage says the period and its limits the program keeps (and the
// manual pages say what the usage says: tests/docs).
TEST(Scanning, TheUsageSaysThePeriodAndItsLimits) {
  const auto seconds = [](std::chrono::milliseconds period) {
    std::string text = std::to_string(period.count() / 1000);
    if (const auto rest = period.count() % 1000; rest != 0) {
      std::string digits = std::to_string(1000 + rest).substr(1);
      digits.erase(digits.find_last_not_of('0') + 1);
      text += "." + digits;
    }
    return text;
  };
  const std::string usage(game::kOptionHelp);
  EXPECT_NE(usage.find("every " + seconds(game::kScanPeriod) + " s"),
            std::string::npos)
      << usage;
  EXPECT_NE(usage.find("from " + seconds(game::kShortestScanPeriod) + " to " +
                       seconds(game::kLongestScanPeriod)),
            std::string::npos)
      << usage;
}

}  // namespace
