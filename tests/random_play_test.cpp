// Random play: a long stream of random input through the whole program.
//
// A child clicks anywhere, holds the button, clicks during pauses, and the
// clock jumps. After every input event the program's invariants must hold
// and every pass must make progress. The size is reduced for the regular
// test run; CUBENETS_RANDOM_EVENTS=1000000 runs the full stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "screen/program_ended.h"
#include "screen/screen.h"

namespace {

constexpr int kTopRows = 48;  // the instruction lines and the quit button

std::uint64_t events_wanted(std::uint64_t fallback) {
  if (const char* env = std::getenv("CUBENETS_RANDOM_EVENTS")) {
    return std::strtoull(env, nullptr, 10);
  }
  return fallback;
}

// Places where clicks do something, so random play reaches every phase.
struct Spot {
  int x, y;
};
constexpr Spot kSpots[] = {
    {30, 190},  {130, 190}, {80, 140},  {180, 140}, {55, 105},  {155, 105},
    {90, 130},  {140, 80},  {55, 205},  {155, 205}, {90, 230},  {140, 180},
    {175, 220}, {175, 220}, {175, 220}, {270, 100}, {410, 100}, {550, 100},
    {270, 180}, {410, 180}, {550, 180}, {270, 260}, {410, 260}, {550, 260},
    {270, 340}, {410, 340}, {520, 37},
};

class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint32_t seed) : rng_(seed) {}

  // Applies one random input event to the backend.
  void next_event(screen::HeadlessBackend& b) {
    const int kind = pick(100);
    auto [x, y] = position();
    if (kind < 40) {  // a click: press now, release at a later poll
      b.set_pointer(x, y);
      b.set_button(!b.button());
    } else if (kind < 55) {
      b.set_pointer(x, y);
      b.set_button(true);  // a press that may never be released
    } else if (kind < 80) {
      b.set_pointer(x, y);  // a move
    } else if (kind < 95) {
      b.set_button(false);
    } else if (kind < 99) {
      b.advance_clock(pick(200));  // the clock jumps ahead
    } else {
      b.advance_clock(-pick(30));  // or back
    }
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  Spot position() {
    if (pick(10) < 7) {
      // Near a spot, sometimes exactly on a hit-box bound.
      const Spot& s = kSpots[pick(sizeof kSpots / sizeof kSpots[0])];
      // The quit button on the selection screen ends the program; keep it
      // rare so the stream mostly plays.
      if (s.y == 37 && pick(20) != 0) return {s.x, s.y + 100};
      return {s.x + pick(13) - 6, s.y + pick(13) - 6};
    }
    return {pick(800) - 80, pick(600) - 60};  // anywhere, off the page too
  }
  std::mt19937 rng_;
};

struct ProgramRun {
  screen::HeadlessBackend backend;
  screen::Screen screen{backend};
  game::Program program{screen};
};

struct EventsDone {};
struct Hang {};

TEST(RandomPlay, InvariantsHoldAfterEveryEvent) {
  const std::uint64_t total = events_wanted(60'000);
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    RandomPlayer player(seed);
    std::uint64_t events = 0;
    std::uint64_t programs = 0;
    std::uint64_t services_since_poll = 0;
    std::uint64_t puzzles_started = 0;
    while (events < total / 3) {
      auto run = std::make_unique<ProgramRun>();
      ++programs;
      std::unique_ptr<std::uint8_t[]> top;  // the top rows after StartUp
      bool in_puzzle_seen = false;
      run->backend.on_service = [&](screen::HeadlessBackend&) {
        // The longest stretch without a poll is the hold after a right
        // answer, 1,000,000 checks plus the drawing around it.
        if (++services_since_poll > 1'100'000) throw Hang{};
      };
      run->backend.on_button_read = [&](screen::HeadlessBackend& b) {
        services_since_poll = 0;
        if (::testing::Test::HasFatalFailure()) throw EventsDone{};
        const game::Program& p = run->program;
        const screen::Page& page = run->screen.page();
        if (!top) {
          top = std::make_unique<std::uint8_t[]>(kTopRows * screen::kPageWidth);
          std::memcpy(top.get(), page.pixels.data(),
                      kTopRows * screen::kPageWidth);
        }
        ASSERT_EQ(std::memcmp(top.get(), page.pixels.data(),
                              kTopRows * screen::kPageWidth),
                  0)
            << "instruction lines or quit button changed after event "
            << events;
        for (int k = 1; k <= 12; ++k) {
          ASSERT_TRUE(p.B[k] == 0 || p.B[k] == 1) << "B(" << k << ")";
        }
        if (p.II != 0) {
          if (!in_puzzle_seen) ++puzzles_started;
          in_puzzle_seen = true;
          ASSERT_GE(p.II, 1);
          ASSERT_LE(p.II, 11);
        }
        if (events % 997 == 0) {
          for (auto px : page.pixels) ASSERT_LT(px, screen::kColourCount);
        }
        if (events >= total / 3) throw EventsDone{};
        ++events;
        player.next_event(b);
      };
      bool ended = false;
      try {
        run->program.Run();
      } catch (const EventsDone&) {
      } catch (const screen::ProgramEnded&) {
        ended = true;
      } catch (const Hang&) {
        FAIL() << "no poll for over 1,100,000 event checks after event "
               << events;
      }
      if (::testing::Test::HasFatalFailure()) return;
      if (!ended) break;
    }
    EXPECT_GE(events, total / 3);
    EXPECT_GT(puzzles_started, 0u);
    RecordProperty("programs_seed_" + std::to_string(seed),
                   static_cast<int>(programs));
  }
}

}  // namespace
