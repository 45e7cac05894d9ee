// Restarting the pacer's virtual clock when input arrives.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "screen/pacer.h"

namespace {

using screen::Pacer;
using namespace std::chrono_literals;

// Free calls on a fake clock that sleeps exactly what it is asked; returns
// the real time `calls` event checks took from `now` on.
std::chrono::nanoseconds run(Pacer& pacer, std::chrono::nanoseconds& now,
                             std::int64_t calls) {
  const auto start = now;
  for (std::int64_t i = 0; i < calls; ++i) {
    if (pacer.count_call()) now += pacer.settle(now).sleep;
  }
  return now - start;
}

// A flash after a long blocked wait: with the restart it lasts the whole
// 150,000 ticks, to within one sleep; a pacer that was neither restarted nor
// saw the polls of the wait would take the wait for time lost while pausing
// and race through the flash to catch it up.
TEST(PacerRestart, APauseAfterABlockedWaitLastsItsWholeLength) {
  const auto tick = Pacer::Settings{}.tick;
  const auto min_sleep = Pacer::Settings{}.min_sleep;
  for (const bool restarted : {false, true}) {
    Pacer pacer(Pacer::Settings{}, 0ns);
    auto now = std::chrono::nanoseconds{0};
    now += 5s;  // blocked, waiting for a click
    if (restarted) pacer.restart(now);
    const auto took = run(pacer, now, 150'000);
    if (restarted) {
      EXPECT_GE(took, 150'000 * tick - min_sleep);
      EXPECT_LE(took, 150'000 * tick);
    } else {
      EXPECT_LT(took, min_sleep);
    }
  }
}

// Input that cuts a sleep short drops the lead the virtual clock had: the
// checks that draw the answer are not slept on.
TEST(PacerRestart, InputDuringASleepIsAnsweredAtOnce) {
  Pacer pacer(Pacer::Settings{}, 0ns);
  auto now = std::chrono::nanoseconds{0};
  run(pacer, now, 10'000);  // polling: the virtual clock runs ahead
  ASSERT_GT(pacer.virtual_now(), now);
  pacer.restart(now);
  EXPECT_EQ(pacer.virtual_now(), now);
  // The 50 checks of drawing an answer: no sleep is due.
  EXPECT_EQ(run(pacer, now, 50), 0ns);
}

}  // namespace
