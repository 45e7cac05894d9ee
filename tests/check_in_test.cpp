// The check-in schedule on a fake platform: presents, pacing, waits for
// input, yields and the clicks dropped during a pause.
#include "screen/check_in.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace {

using screen::CheckInSchedule;
using screen::kFrame;
using screen::Page;
using Nanoseconds = std::chrono::nanoseconds;
using namespace std::chrono_literals;

constexpr Nanoseconds kNever = Nanoseconds::max();

// A platform on a fake clock with scripted input. Its waits end at their
// deadline (plus `oversleep`) or at the next press or release, whichever
// comes first.
class FakePlatform : public screen::CheckInPlatform {
 public:
  struct Input {
    Nanoseconds at;
    bool down;
    screen::Pointer where;
    screen::Key key = screen::Key::None;  // a key instead of the button
  };
  struct Present {
    Nanoseconds at;
    std::uint64_t version;
    bool whole;
  };

  Nanoseconds now() override { return clock; }
  void take_events() override {
    ++takes;
    deliver();
  }
  void present(const Page& page, bool whole) override {
    presents.push_back({clock, page.version, whole});
  }
  void wait_until(Nanoseconds deadline) override {
    ++waits;
    if (deadline <= clock) {
      ++yields;
      deliver();
      return;
    }
    const std::uint64_t arrivals = schedule->arrivals();
    while (clock < deadline) {
      const Nanoseconds next = next_input();
      if (next > deadline) {
        clock = deadline + oversleep;
        deliver();
        return;
      }
      clock = std::max(clock, next);
      deliver();
      if (schedule->arrivals() != arrivals) return;
    }
  }
  void wait_for_event() override {
    ++blocks;
    const Nanoseconds next = next_input();
    if (next == kNever) {
      // Nothing is to come: the program would wait for good.
      waiting_for_good = true;
      clock += 1s;
      return;
    }
    clock = std::max(clock, next);
    deliver();
  }

  // A key pressed at `at`.
  void key_at(Nanoseconds at, screen::Key key) {
    inputs.push_back({at, false, {}, key});
  }

  // A click: press at `at`, release 30 ms later.
  void click_at(Nanoseconds at, screen::Pointer where = {270, 100}) {
    inputs.push_back({at, true, where});
    inputs.push_back({at + 30ms, false, where});
  }

  Nanoseconds clock{0};
  Nanoseconds oversleep{0};
  CheckInSchedule* schedule = nullptr;
  std::deque<Input> inputs;  // in time order
  std::vector<Present> presents;
  int takes = 0;
  int waits = 0;
  int yields = 0;
  int blocks = 0;
  bool waiting_for_good = false;

 private:
  Nanoseconds next_input() const {
    return inputs.empty() ? kNever : inputs.front().at;
  }
  void deliver() {
    while (!inputs.empty() && inputs.front().at <= clock) {
      const Input& input = inputs.front();
      if (input.key != screen::Key::None) {
        schedule->keys().push(input.key);
      } else {
        schedule->buttons().push(input.down, input.where);
      }
      inputs.pop_front();
    }
  }
};

// The program's side: event checks that each cost `call_cost`, polls and
// drawing, as the program's loops make them.
struct Program {
  explicit Program(const CheckInSchedule::Settings& settings = {})
      : schedule(platform, settings) {
    platform.schedule = &schedule;
  }

  void check() {
    platform.clock += call_cost;
    schedule.service(*page);
  }
  // A pause: `count` event checks, nothing else.
  Nanoseconds pause(std::int64_t count) {
    const Nanoseconds start = platform.clock;
    for (std::int64_t i = 0; i < count; ++i) check();
    return platform.clock - start;
  }
  // Drawing: `count` event checks, each after changing the page.
  void draw(int count) {
    for (int i = 0; i < count; ++i) {
      ++page->version;
      check();
    }
  }
  int poll() {
    check();
    return schedule.read_button();
  }
  // A pause as it shows: the page drawn before it (a message) on screen
  // until the page drawn after it (the message erased) is, present to
  // present, the program polling the button again after it.
  Nanoseconds shown_pause(std::int64_t count) {
    draw(40);
    const std::uint64_t message = page->version;
    pause(count);
    draw(40);
    const std::uint64_t erased = page->version;
    const auto& shown = platform.presents;
    for (int i = 0; i < 1'000'000; ++i) {
      if (!shown.empty() && shown.back().version == erased) break;
      poll();
    }
    Nanoseconds from{-1};
    Nanoseconds to{-1};
    for (const FakePlatform::Present& p : shown) {
      if (p.version == message) from = p.at;
      if (p.version == erased) to = p.at;
    }
    EXPECT_GE(from, 0ns) << "the message was never shown whole";
    EXPECT_GE(to, 0ns) << "the erased page was never shown";
    return to - from;
  }
  // WaitForClick, giving up after `limit` polls; true when a click was read.
  bool wait_for_click(std::int64_t limit = 10'000'000) {
    std::int64_t polls = 0;
    while (poll() == 0) {
      if (++polls > limit) return false;
    }
    while (poll() != 0) {
      if (++polls > limit) return false;
    }
    return true;
  }
  // Polls until the program would wait for good; true when a poll read the
  // button down.
  bool polls_see_a_press() {
    bool pressed = false;
    while (!platform.waiting_for_good) pressed = poll() != 0 || pressed;
    return pressed;
  }

  FakePlatform platform;
  CheckInSchedule schedule;
  std::unique_ptr<Page> page = std::make_unique<Page>();
  Nanoseconds call_cost{20};
};

// The flash and the hold read no button: clicks made while they last are
// gone when the program polls again, wherever in the pause they came. A
// click made once the program polls again is taken.
TEST(CheckInSchedule, ClicksMadeDuringAPauseAreDropped) {
  enum class Made { Click, Key };
  struct Case {
    const char* what;
    std::int64_t checks;
    Nanoseconds into_pause;
    Made made = Made::Click;
  };
  const Case cases[] = {
      {"early in the flash", 150'000, 20ms},
      {"in the flash", 150'000, 200ms},
      {"late in the flash", 150'000, 400ms},
      {"in the hold", 1'000'000, 1s},
      {"late in the hold", 1'000'000, 2900ms},
      {"a key in the flash", 150'000, 200ms, Made::Key},
      {"a key late in the hold", 1'000'000, 2900ms, Made::Key},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Program program;
    program.platform.click_at(50ms);  // the click that starts the pause
    ASSERT_TRUE(program.wait_for_click());
    program.draw(40);  // the message, or the rings
    const Nanoseconds pause_start = program.platform.clock;
    if (c.made == Made::Key) {
      program.platform.key_at(pause_start + c.into_pause, screen::Key::Space);
      program.pause(c.checks);
      // A few check-ins of polls, as the program reads keys beside them.
      for (int i = 0; i < 1'000; ++i) program.poll();
      EXPECT_EQ(program.schedule.read_key(), screen::Key::None);
    } else {
      program.platform.click_at(pause_start + c.into_pause);
      program.pause(c.checks);
      EXPECT_FALSE(program.polls_see_a_press());
    }
  }
  Program program;
  program.platform.click_at(50ms);
  ASSERT_TRUE(program.wait_for_click());
  program.draw(40);
  program.pause(150'000);
  program.platform.click_at(program.platform.clock + 10ms);
  EXPECT_TRUE(program.wait_for_click(1'000'000));
  program.pause(150'000);
  program.platform.key_at(program.platform.clock + 10ms, screen::Key::Space);
  screen::Key read = screen::Key::None;
  for (int i = 0; i < 1'000'000 && read == screen::Key::None; ++i) {
    program.poll();
    read = program.schedule.read_key();
  }
  EXPECT_EQ(read, screen::Key::Space) << "a key after the pause is read";
}

// Clicks during a pause neither shorten nor lengthen it, and none of them is
// taken afterwards (a button still held when it ends is, as it would be on
// a screen that waits for a click).
TEST(CheckInSchedule, ClicksDoNotMoveAPause) {
  Program program;
  program.platform.click_at(100ms);
  ASSERT_TRUE(program.wait_for_click());
  const Nanoseconds start = program.platform.clock;
  for (const Nanoseconds into : {5ms, 100ms, 300ms, 405ms, 418ms}) {
    program.platform.click_at(start + into);
  }
  const Nanoseconds took = program.shown_pause(150'000);
  EXPECT_GE(took, 450ms - 1ms);
  EXPECT_LE(took, 450ms + 1ms);
  EXPECT_FALSE(program.polls_see_a_press());
}

// The answer to a click shows whole in one present, made as soon as the
// drawing pauses; a page drawn on for longer than a frame is shown as it
// stands once a frame.
TEST(CheckInSchedule, PresentsWhenTheDrawingPauses) {
  Program program;
  program.pause(100'000);  // the first page is up
  ASSERT_FALSE(program.platform.presents.empty());
  program.platform.presents.clear();
  program.platform.click_at(program.platform.clock + 100ms);
  ASSERT_TRUE(program.wait_for_click());
  program.draw(100);  // a few check-ins' worth of strokes
  const std::uint64_t drawn = program.page->version;
  program.pause(100);
  ASSERT_EQ(program.platform.presents.size(), 1u);
  EXPECT_EQ(program.platform.presents[0].version, drawn);
  EXPECT_FALSE(program.platform.presents[0].whole);

  program.platform.presents.clear();
  program.call_cost = 4us;
  const Nanoseconds start = program.platform.clock;
  program.draw(25'000);  // 100 ms of drawing without a pause
  const auto& presents = program.platform.presents;
  ASSERT_GE(presents.size(), 3u);
  EXPECT_LE(presents.size(), 7u);
  for (std::size_t i = 1; i < presents.size(); ++i) {
    EXPECT_GE(presents[i].at - presents[i - 1].at, kFrame);
  }
  EXPECT_LE(presents[0].at - start, 2 * kFrame + 1ms);
}

// After waiting for input the pacer starts from the present: the flash that
// answers a click lasts its whole 0.45 s, not less by the wait.
TEST(CheckInSchedule, APauseAfterAWaitForInputLastsItsWholeLength) {
  Program program;
  program.platform.click_at(10s);
  ASSERT_TRUE(program.wait_for_click());
  EXPECT_GE(program.platform.blocks, 1);
  const Nanoseconds took = program.shown_pause(150'000);
  EXPECT_GE(took, 450ms - 1ms);
  EXPECT_LE(took, 450ms + 1ms);
}

// A message drawn and paused on within a frame of the last present waits
// for its own present (the frame is not up yet): the pause counts from
// that present, not from its first check-in, and shows its whole 0.45 s.
TEST(CheckInSchedule, APauseDrawnWithinAFrameOfAPresentLastsItsWholeLength) {
  for (const Nanoseconds after : {0ms, 5ms, 15ms}) {
    SCOPED_TRACE(after.count());
    Program program;
    program.platform.click_at(100ms);
    ASSERT_TRUE(program.wait_for_click());
    program.draw(40);  // the answer to the click
    const std::uint64_t answer = program.page->version;
    const auto& shown = program.platform.presents;
    while (shown.empty() || shown.back().version != answer) program.poll();
    // Polls at the pace of their ticks: no sleep jumps the clock.
    program.call_cost = CheckInSchedule::Settings{}.pacing.tick;
    while (program.platform.clock < shown.back().at + after) program.poll();
    program.call_cost = 20ns;
    const std::size_t presents = shown.size();
    const Nanoseconds took = program.shown_pause(150'000);
    ASSERT_GT(shown.size(), presents);
    // The message waited for its frame: its pause began with it pending.
    EXPECT_GE(shown[presents].at - shown[presents - 1].at, kFrame);
    EXPECT_GE(took, 450ms - 1ms);
    EXPECT_LE(took, 450ms + 1ms);
  }
}

// Drawing that takes longer than its ticks is not time lost from the pause
// that follows: the pause starts from the present.
TEST(CheckInSchedule, APauseAfterSlowDrawingLastsItsWholeLength) {
  Program program;
  program.platform.click_at(100ms);
  ASSERT_TRUE(program.wait_for_click());
  program.call_cost = 50us;
  program.draw(1'000);  // 50 ms of drawing, 3 ms of ticks
  program.call_cost = 20ns;
  const Nanoseconds took = program.shown_pause(150'000);
  EXPECT_GE(took, 450ms - 1ms);
  EXPECT_LE(took, 450ms + 1ms);
}

// Time lost while pausing is caught up: sleeps that overrun by 3 ms each do
// not stretch the hold.
TEST(CheckInSchedule, OverrunSleepsAreCaughtUp) {
  Program program;
  program.platform.oversleep = 3ms;
  program.platform.click_at(100ms);
  ASSERT_TRUE(program.wait_for_click());
  const Nanoseconds took = program.shown_pause(1'000'000);
  EXPECT_GE(took, 3s - 1ms);
  EXPECT_LE(took, 3s + 4ms);
}

// While nobody can see the program, a pause sleeps in longer steps and
// still lasts its length.
TEST(CheckInSchedule, SleepsLongerWhileUnwatched) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "unwatched");
    Program program;
    program.schedule.set_watched(watched);
    program.platform.click_at(100ms);
    ASSERT_TRUE(program.wait_for_click());
    const int waits = program.platform.waits;
    const Nanoseconds took = program.shown_pause(1'000'000);
    EXPECT_GE(took, 3s - 1ms);
    EXPECT_LE(took, 3s + 1ms);
    const CheckInSchedule::Settings settings;
    const Nanoseconds step =
        watched ? settings.pacing.min_sleep : settings.unwatched_sleep;
    EXPECT_LE(program.platform.waits - waits, 3s / step + 3);
    EXPECT_GE(program.platform.waits - waits, 3s / (2 * step));
  }
}

// Input that cuts a pacing sleep short is answered at once: the checks that
// draw the answer are not slept on for the rest of the sleep.
TEST(CheckInSchedule, InputDuringASleepRestartsThePacer) {
  Program program;
  program.call_cost = 0ns;
  // Polling far faster than a tick: the virtual clock runs ahead and the
  // schedule sleeps; the press comes during one of those sleeps.
  program.platform.click_at(30'700us);
  while (program.poll() == 0) {
  }
  const Nanoseconds pressed = program.platform.clock;
  EXPECT_EQ(pressed, 30'700us);
  program.draw(320);  // 20 check-ins: 0.96 ms of ticks
  EXPECT_EQ(program.platform.clock, pressed);
}

// Input taken while the program runs (between its sleeps) restarts the
// pacer too: the answer is not slept on for the lead the polls ran ahead.
TEST(CheckInSchedule, InputTakenWhileRunningRestartsThePacer) {
  Program program;
  program.pause(100);              // the first page is up
  program.platform.clock += 50ms;  // and long shown
  program.call_cost = 200ns;       // polls gain 2.8 µs a call on the clock
  program.platform.inputs.push_back({50'500us, true, {30, 190}});
  program.platform.inputs.push_back({50'510us, false, {30, 190}});
  ASSERT_TRUE(program.wait_for_click());
  ASSERT_EQ(program.platform.waits, 0) << "the click came during a sleep";
  const Nanoseconds read = program.platform.clock;
  program.draw(800);  // 2.2 ms of ticks: on top of the lead, a sleep
  const std::uint64_t answer = program.page->version;
  const auto& shown = program.platform.presents;
  while (shown.empty() || shown.back().version != answer) program.poll();
  EXPECT_LE(shown.back().at - read, 1ms);
}

// A platform that needs its turn gets it at least every yield interval, even
// while the program never sleeps (each check costs more than a tick).
TEST(CheckInSchedule, YieldsAtLeastEveryYieldInterval) {
  CheckInSchedule::Settings settings;
  settings.yield_interval = 5ms;
  Program program(settings);
  program.call_cost = 5us;
  program.pause(20'000);  // 100 ms
  EXPECT_GE(program.platform.yields, 19);
  EXPECT_LE(program.platform.yields, 21);

  Program window;  // no yield interval: no turn is given
  window.call_cost = 5us;
  window.pause(20'000);
  EXPECT_EQ(window.platform.yields, 0);
}

// Events are taken about every millisecond while the program runs (at the
// first check-in a millisecond after the last), not at every check-in.
TEST(CheckInSchedule, TakesEventsAboutEveryMillisecond) {
  Program program;
  program.call_cost = 5us;  // no pacing sleeps
  program.pause(20'000);    // 100 ms
  const int check_in = CheckInSchedule::Settings{}.pacing.calls_per_check;
  const Nanoseconds between = 1ms + check_in * program.call_cost;
  EXPECT_GE(program.platform.takes, 100ms / between);
  EXPECT_LE(program.platform.takes, 101);
}

// A platform that lost its picture gets the whole page at once, even when
// the page has not changed.
TEST(CheckInSchedule, DamageShowsTheWholePage) {
  Program program;
  program.pause(100'000);
  program.platform.presents.clear();
  program.schedule.damage();
  program.pause(100);
  ASSERT_EQ(program.platform.presents.size(), 1u);
  EXPECT_TRUE(program.platform.presents[0].whole);
  program.pause(100'000);
  EXPECT_EQ(program.platform.presents.size(), 1u);
}

}  // namespace

// While the program waits for input, a moment it will draw by itself (the
// scanning ring's next step) ends the wait then, not at the next input; a
// moment already past blocks as before.
TEST(CheckInSchedule, AWaitForInputEndsWhenTheProgramDrawsByItself) {
  Program program;
  program.schedule.wake_at(2s);
  while (program.platform.clock < 2s && !program.platform.waiting_for_good)
    program.poll();
  EXPECT_FALSE(program.platform.waiting_for_good);
  EXPECT_EQ(program.platform.blocks, 0);
  EXPECT_GE(program.platform.clock, 2s);
  EXPECT_LT(program.platform.clock, 2s + 50ms);
  // The ring steps: the page changes and is shown within a frame.
  program.draw(1);
  const std::uint64_t stepped = program.page->version;
  for (int i = 0; i < 100'000; ++i) program.poll();
  ASSERT_FALSE(program.platform.presents.empty());
  EXPECT_EQ(program.platform.presents.back().version, stepped);
  EXPECT_LT(program.platform.presents.back().at, 2s + 50ms);
  // Without a later moment the program waits for input again.
  EXPECT_FALSE(program.polls_see_a_press());
  EXPECT_GE(program.platform.blocks, 1);
}
