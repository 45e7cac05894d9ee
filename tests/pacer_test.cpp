// The pacer on a fake clock: pause lengths, lag clamp and catch-up, idle
// detection.
#include "screen/pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>

namespace {

using screen::Pacer;
using Nanoseconds = std::chrono::nanoseconds;
using namespace std::chrono_literals;

// What the program does between event checks.
enum class Activity {
  Pausing,  // counting checks: no poll, no drawing
  Polling,  // reading the button at every check
  Drawing,  // changing the page at every check
};

// A program loop on a fake clock: each call costs `call_cost` of real time,
// and a sleep lasts what was asked plus `oversleep`, as real sleeps do.
// `lost` may take real time from the loop at any moment, as a processor
// quota or a throttled browser does.
struct FakeLoop {
  explicit FakeLoop(Nanoseconds call_cost = 0ns, Nanoseconds oversleep = 0ns)
      : call_cost(call_cost), oversleep(oversleep) {}

  // Runs `calls` event checks; returns the real time they took.
  Nanoseconds run(std::int64_t calls, Activity activity = Activity::Pausing,
                  int button = 0) {
    const Nanoseconds start = now;
    for (std::int64_t i = 0; i < calls; ++i) {
      advance(call_cost);
      if (pacer.count_call()) {
        const Pacer::Decision decision =
            pacer.settle(now, Pacer::Shown::Current);
        if (decision.idle) {
          // Blocked until the next event; say it comes when the virtual
          // clock is due.
          ++idle_decisions;
          now = std::max(now, pacer.virtual_now());
        }
        if (decision.unpolled) ++unpolled_decisions;
        if (decision.sleep > 0ns) {
          advance(decision.sleep + oversleep);
          ++sleeps;
        }
      }
      if (activity == Activity::Polling) pacer.note_button(button);
      if (activity == Activity::Drawing) pacer.note_drawing();
    }
    return now - start;
  }

  // A pause of `calls` event checks and the check-in that ends it (the
  // program polls the button again); returns the real time until then.
  Nanoseconds pause(std::int64_t calls) {
    const Nanoseconds start = now;
    run(calls);
    run(Pacer::Settings{}.calls_per_check, Activity::Polling);
    return now - start;
  }

  void advance(Nanoseconds by) {
    now += by;
    if (lost) now = lost(now);
  }

  Nanoseconds call_cost;
  Nanoseconds oversleep;
  std::function<Nanoseconds(Nanoseconds)> lost;
  Nanoseconds now{0};
  Pacer pacer{Pacer::Settings{}, 0ns};
  std::int64_t sleeps = 0;
  std::int64_t idle_decisions = 0;
  std::int64_t unpolled_decisions = 0;
};

TEST(Pacer, PausesLastTheirCountTimesTheTickWhateverACallCosts) {
  struct Case {
    std::int64_t calls;
    Nanoseconds call_cost;
    Nanoseconds oversleep;
    Nanoseconds expected;
  };
  const Case cases[] = {
      {.calls = 150'000, .call_cost = 0ns, .oversleep = 0ns, .expected = 450ms},
      {.calls = 150'000,
       .call_cost = 20ns,
       .oversleep = 0ns,
       .expected = 450ms},
      {.calls = 150'000,
       .call_cost = 2900ns,
       .oversleep = 0ns,
       .expected = 450ms},
      {.calls = 150'000,
       .call_cost = 20ns,
       .oversleep = 900us,
       .expected = 450ms},
      {.calls = 1'000'000, .call_cost = 0ns, .oversleep = 0ns, .expected = 3s},
      {.calls = 1'000'000,
       .call_cost = 50ns,
       .oversleep = 1500us,
       .expected = 3s},
  };
  for (const Case& c : cases) {
    FakeLoop loop(c.call_cost, c.oversleep);
    const Nanoseconds took = loop.pause(c.calls);
    // The virtual clock may end up to one sleep (plus oversleep) off.
    EXPECT_GE(took, c.expected - 1ms)
        << c.calls << " calls at " << c.call_cost.count() << " ns";
    EXPECT_LE(took, c.expected + 3ms)
        << c.calls << " calls at " << c.call_cost.count() << " ns";
    EXPECT_GT(loop.sleeps, 0);
  }
}

TEST(Pacer, SleepsComeAboutOnceAFrameNotPerCall) {
  FakeLoop loop(10ns);
  loop.pause(150'000);
  // 450 ms of pause in sleeps of at least min_sleep, and the one that ends
  // it.
  const auto min_sleep = Pacer::Settings{}.min_sleep;
  EXPECT_LE(loop.sleeps, 450ms / min_sleep + 1);
  EXPECT_GE(loop.sleeps, 450ms / (2 * min_sleep));
}

TEST(Pacer, SlowCallsAreNeverSleptOnAndNeverRaced) {
  FakeLoop loop(5us);
  const Nanoseconds took = loop.run(150'000);
  EXPECT_EQ(loop.sleeps, 0);
  EXPECT_EQ(took, 150'000 * 5us);
}

TEST(Pacer, PacingResumesFromThePresentAfterABlock) {
  FakeLoop loop(10ns);
  loop.run(1000, Activity::Polling);
  loop.now += 10s;  // blocked waiting for a click
  const Nanoseconds took = loop.pause(150'000);
  // Without the clamp the 10 s lag would swallow the whole pause.
  EXPECT_GE(took, 450ms - Pacer::Settings{}.max_lag - 1ms);
  EXPECT_LE(took, 450ms + 2ms);
}

TEST(Pacer, PacingResumesAfterABusyStretch) {
  FakeLoop loop(100us);                 // heavy drawing between checks
  loop.run(10'000, Activity::Drawing);  // one second, far behind
  loop.call_cost = 10ns;
  const Nanoseconds took = loop.pause(150'000);
  EXPECT_GE(took, 450ms - Pacer::Settings{}.max_lag - 1ms);
}

// Time the loop loses while it pauses is caught up, so the pause keeps its
// length: a sleep that overruns, a processor quota that lets the program run
// 20 ms in every 100 ms, a long stall in the middle. Where the pause ends in
// a stall it can only end when the stall does.
TEST(Pacer, TimeLostWhilePausingIsCaughtUp) {
  struct Case {
    const char* what;
    std::int64_t calls;
    Nanoseconds oversleep;
    std::function<Nanoseconds(Nanoseconds)> lost;
    Nanoseconds expected;
    Nanoseconds longest_stall;
  };
  const auto quota = [](Nanoseconds period, Nanoseconds runs) {
    return [=](Nanoseconds t) {
      const Nanoseconds into = t % period;
      return into < runs ? t : t - into + period;
    };
  };
  const auto one_stall = [](Nanoseconds at, Nanoseconds length) {
    return [=](Nanoseconds t) {
      return t >= at && t < at + length ? at + length : t;
    };
  };
  const Case cases[] = {
      {"flash, sleeps overrun by 4 ms", 150'000, 4ms, nullptr, 450ms, 5ms},
      {"hold, sleeps overrun by 4 ms", 1'000'000, 4ms, nullptr, 3s, 5ms},
      {"flash, 20 % quota", 150'000, 0ns, quota(100ms, 20ms), 450ms, 80ms},
      {"hold, 20 % quota", 1'000'000, 0ns, quota(100ms, 20ms), 3s, 80ms},
      {"flash, 20 % quota of 10 ms", 150'000, 0ns, quota(10ms, 2ms), 450ms,
       8ms},
      {"hold, one stall of 1 s", 1'000'000, 0ns, one_stall(1500ms, 1s), 3s,
       1ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeLoop loop(10ns, c.oversleep);
    loop.run(1'000, Activity::Polling);  // the click that starts the pause
    loop.lost = c.lost;
    const Nanoseconds took = loop.pause(c.calls);
    EXPECT_GE(took, c.expected - 1ms);
    EXPECT_LE(took, c.expected + c.longest_stall + 1ms);
  }
}

TEST(Pacer, LagIsClampedWhilePollingOrDrawing) {
  for (const Activity activity : {Activity::Polling, Activity::Drawing}) {
    FakeLoop loop(10ns);
    loop.run(1'000, activity);
    loop.now += 1s;  // a long stretch the program polled or drew through
    loop.run(Pacer::Settings{}.calls_per_check, activity);
    EXPECT_LE(loop.now - loop.pacer.virtual_now(),
              Pacer::Settings{}.max_lag + 1ms);
  }
  FakeLoop pausing(10ns);
  pausing.run(1'000);
  pausing.now += 1s;
  pausing.run(Pacer::Settings{}.calls_per_check);
  EXPECT_GE(pausing.now - pausing.pacer.virtual_now(), 990ms);
}

TEST(Pacer, IdleOnlyWhilePollingTheSameStateLongEnough) {
  FakeLoop loop(1us);
  // A pause does not poll: however long it lasts, it is never idle.
  loop.run(1'000'000);
  EXPECT_EQ(loop.idle_decisions, 0);

  // Polling the same state: idle once 100 ms have passed.
  const Nanoseconds before = loop.now;
  Nanoseconds first_idle{-1};
  for (int i = 0; i < 200'000 && first_idle < 0ns; ++i) {
    loop.run(1, Activity::Polling, 0);
    if (loop.idle_decisions > 0) first_idle = loop.now - before;
  }
  ASSERT_GE(first_idle, 0ns);
  EXPECT_GE(first_idle, 100ms);
  // Seen at the first check-in after: at worst after one pacing sleep.
  EXPECT_LE(first_idle, 100ms + Pacer::Settings{}.min_sleep + 1ms);
}

TEST(Pacer, AChangeOfButtonStateRestartsTheIdleWait) {
  FakeLoop loop(1us);
  loop.run(30'000, Activity::Polling, 0);  // 90 ms of polling up
  loop.run(30'000, Activity::Polling, 1);  // pressed: a new run starts
  EXPECT_EQ(loop.idle_decisions, 0);
  loop.run(5'000, Activity::Polling, 1);
  EXPECT_GT(loop.idle_decisions, 0);
}

TEST(Pacer, AStretchWithoutPollsRestartsTheIdleWait) {
  FakeLoop loop(1us);
  loop.run(30'000, Activity::Polling, 0);  // 90 ms polling
  loop.run(1'000);                         // a short pause without polls
  loop.run(20'000, Activity::Polling,
           0);  // 60 ms more: 150 ms in all, but not in a row
  EXPECT_EQ(loop.idle_decisions, 0);
}

TEST(Pacer, NoSleepIsAskedWhileIdle) {
  Pacer pacer(Pacer::Settings{}, 0ns);
  Nanoseconds now{0};
  for (int i = 0; i < 100; ++i) {
    for (int k = 0; k < 16; ++k) {
      pacer.count_call();
      pacer.note_button(0);
    }
    now += 2ms;
    pacer.settle(now, Pacer::Shown::Current);
  }
  // Far ahead of real time, and idle: block, do not sleep.
  for (int k = 0; k < 100'000; ++k) pacer.count_call();
  pacer.note_button(0);
  const Pacer::Decision decision = pacer.settle(now, Pacer::Shown::Current);
  EXPECT_TRUE(decision.idle);
  EXPECT_EQ(decision.sleep, 0ns);
}

TEST(Pacer, APauseIsTold100MillisecondsAfterTheLastPoll) {
  FakeLoop loop(10ns);
  loop.run(100'000, Activity::Polling,
           0);  // waiting for a click: 300 ms of polls
  EXPECT_EQ(loop.unpolled_decisions, 0);
  loop.run(30'000);  // 90 ms into a pause
  EXPECT_EQ(loop.unpolled_decisions, 0);
  loop.run(10'000);  // 120 ms
  EXPECT_GT(loop.unpolled_decisions, 0);
  loop.unpolled_decisions = 0;
  loop.run(16, Activity::Polling, 0);  // polling again
  loop.run(100, Activity::Polling, 0);
  EXPECT_LE(loop.unpolled_decisions, 1);
  loop.unpolled_decisions = 0;
  loop.run(1'000, Activity::Polling, 0);
  EXPECT_EQ(loop.unpolled_decisions, 0);
}

// A stretch of exactly idle_after is a pause, both ways it matters: a
// check-in that long after the last poll says clicks are to be dropped,
// and a pause that long, when it ends, has the lead of its last checks
// slept off (firmly) however short. One nanosecond less is neither.
TEST(Pacer, AStretchOfExactlyIdleAfterIsAPause) {
  Pacer::Settings settings;
  settings.calls_per_check = 1;
  const Nanoseconds idle_after = settings.idle_after;
  struct Case {
    Nanoseconds length;
    bool a_pause;
  };
  for (const Case c : {Case{idle_after - 1ns, false}, Case{idle_after, true}}) {
    SCOPED_TRACE(c.length.count());
    Pacer pacer(settings, 0ns);
    pacer.count_call();
    pacer.note_button(0);
    pacer.settle(0ns, Pacer::Shown::Current);  // the last poll
    pacer.count_call();
    pacer.settle(0ns, Pacer::Shown::Current);  // the pause's first check-in
    // Its checks run a little ahead of the real time it lasts.
    const std::int64_t checks = (c.length + 2ms) / settings.tick;
    for (std::int64_t i = 0; i < checks; ++i) pacer.count_call();
    const Pacer::Decision in_it = pacer.settle(c.length, Pacer::Shown::Current);
    EXPECT_EQ(in_it.unpolled, c.a_pause);
    pacer.count_call();
    pacer.note_button(0);  // the program polls again
    const Pacer::Decision after = pacer.settle(c.length, Pacer::Shown::Current);
    EXPECT_EQ(after.firm, c.a_pause);
    EXPECT_EQ(after.sleep,
              c.a_pause ? pacer.virtual_now() - c.length : Nanoseconds{0});
    EXPECT_GT(pacer.virtual_now() - c.length, 0ns);
    EXPECT_LT(pacer.virtual_now() - c.length, settings.min_sleep);
  }
}

}  // namespace
