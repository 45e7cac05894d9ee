// Restarting the pacer's virtual clock when input arrives, and pauses that
// start from the present whatever the clock did before them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "screen/pacer.h"

namespace {

using screen::Pacer;
using namespace std::chrono_literals;

// Free calls on a fake clock that sleeps exactly what it is asked, polling
// the button at every call or not; returns the real time `calls` event
// checks took from `now` on.
std::chrono::nanoseconds run(Pacer& pacer, std::chrono::nanoseconds& now,
                             std::int64_t calls, bool polling) {
  const auto start = now;
  for (std::int64_t i = 0; i < calls; ++i) {
    if (pacer.count_call())
      now += pacer.settle(now, Pacer::Shown::Current).sleep;
    if (polling) pacer.note_button(0);
  }
  return now - start;
}

// A pause and the check-in that ends it (the program polls again).
std::chrono::nanoseconds pause(Pacer& pacer, std::chrono::nanoseconds& now,
                               std::int64_t calls) {
  const auto start = now;
  run(pacer, now, calls, false);
  run(pacer, now, Pacer::Settings{}.calls_per_check, true);
  return now - start;
}

// A flash after a long blocked wait, restarted or not, and after drawing
// that ran the virtual clock ahead: each lasts its 150,000 ticks from its
// first check-in, to within one check-in.
TEST(PacerRestart, APauseStartsFromThePresent) {
  const auto tick = Pacer::Settings{}.tick;
  const auto check_in = Pacer::Settings{}.calls_per_check * tick;
  enum class Before { BlockedAndRestarted, Blocked, RunAhead };
  for (const Before before :
       {Before::BlockedAndRestarted, Before::Blocked, Before::RunAhead}) {
    SCOPED_TRACE(static_cast<int>(before));
    Pacer pacer(Pacer::Settings{}, 0ns);
    auto now = std::chrono::nanoseconds{0};
    run(pacer, now, 1'000, true);
    if (before == Before::RunAhead) {
      // Fast drawing: 9 ms ahead, less than a sleep is worth.
      for (int i = 0; i < 3'000; ++i) pacer.count_call();
    } else {
      now += 5s;  // blocked, waiting for a click
      if (before == Before::BlockedAndRestarted) pacer.restart(now);
    }
    const auto took = pause(pacer, now, 150'000);
    EXPECT_GE(took, 150'000 * tick - check_in);
    EXPECT_LE(took, 150'000 * tick + check_in);
  }
}

// Input that cuts a sleep short drops the lead the virtual clock had: the
// checks that draw the answer are not slept on.
TEST(PacerRestart, InputDuringASleepIsAnsweredAtOnce) {
  Pacer pacer(Pacer::Settings{}, 0ns);
  auto now = std::chrono::nanoseconds{0};
  run(pacer, now, 10'000, true);  // polling: the virtual clock runs ahead
  ASSERT_GT(pacer.virtual_now(), now);
  pacer.restart(now);
  EXPECT_EQ(pacer.virtual_now(), now);
  // The 50 checks of drawing an answer: no sleep is due.
  EXPECT_EQ(run(pacer, now, 50, true), 0ns);
}

// Input during a pause does not move its clock: a child clicking through the
// hold does not lengthen it.
TEST(PacerRestart, InputDuringAPauseLeavesItsClock) {
  Pacer pacer(Pacer::Settings{}, 0ns);
  auto now = std::chrono::nanoseconds{0};
  run(pacer, now, 100, true);
  run(pacer, now, 10'000, false);  // 30 ms into a pause
  const auto clock = pacer.virtual_now();
  pacer.restart(now + 5ms);
  EXPECT_EQ(pacer.virtual_now(), clock);
}

}  // namespace
