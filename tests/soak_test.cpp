// Soak: many solved puzzles in one run, with resident memory watched.
//
// The regular test run solves a few hundred; CUBENETS_SOAK_PUZZLES=10000
// runs the long form. Memory must not grow once the program has settled.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>

#include "figures/answer_data.h"
#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "screen/program_ended.h"
#include "screen/screen.h"

namespace {

long resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  long pages_total = 0, pages_resident = 0;
  statm >> pages_total >> pages_resident;
  return pages_resident * sysconf(_SC_PAGESIZE);
}

constexpr int kMarkerX[13] = {0,  30,  130, 80,  180, 55, 155,
                              90, 140, 55,  155, 90,  140};
constexpr int kMarkerY[13] = {0,   190, 190, 140, 140, 105, 105,
                              130, 80,  205, 205, 230, 180};

struct SoakDone {};

// AddressSanitizer keeps freed memory in quarantine, so resident memory
// says nothing about leaks there (LeakSanitizer covers those instead).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentMemoryMeaningful = false;
#else
constexpr bool kResidentMemoryMeaningful = true;
#endif
#else
constexpr bool kResidentMemoryMeaningful = true;
#endif

TEST(Soak, ManySolvedPuzzlesKeepMemoryFlat) {
  long puzzles = 300;
  if (const char* env = std::getenv("CUBENETS_SOAK_PUZZLES"))
    puzzles = std::atol(env);
  ASSERT_GT(puzzles, 100);

  auto backend = std::make_unique<screen::HeadlessBackend>();
  auto screen = std::make_unique<screen::Screen>(*backend);
  auto program = std::make_unique<game::Program>(*screen);

  std::deque<std::function<void(screen::HeadlessBackend&)>> steps;
  long queued = 0;
  long solved = 0;
  long rss_after_hundred = 0;
  auto click = [&](int x, int y) {
    steps.push_back([=](screen::HeadlessBackend& b) {
      b.set_pointer(x, y);
      b.set_button(true);
    });
    steps.push_back([=](screen::HeadlessBackend& b) {
      b.set_pointer(x, y);
      b.set_button(false);
    });
  };
  auto queue_puzzle = [&](long index) {
    const int net = static_cast<int>(index % 11) + 1;
    const int column = (net - 1) % 3, row = (net - 1) / 3;
    click(270 + 140 * column, 100 + 80 * row);
    std::string_view row_text = figures::kAnswerData[net - 1];
    std::string_view pattern = row_text.substr(13 * (index / 11 % 4), 12);
    for (int k = 1; k <= 12; ++k) {
      if (pattern[k - 1] == '1') click(kMarkerX[k], kMarkerY[k]);
    }
    click(175, 220);
  };

  backend->on_button_read = [&](screen::HeadlessBackend& b) {
    if (steps.empty()) {
      // Every queued puzzle has been played: the last one was rated
      // before the program came back to wait on the selection screen.
      // A wrong answer would leave RW at 0 and the program cutting.
      if (queued > 0 && program->RW != 1) throw SoakDone{};
      solved = queued;
      if (solved == 100) rss_after_hundred = resident_bytes();
      if (solved >= puzzles) throw SoakDone{};
      queue_puzzle(queued++);
    }
    auto step = std::move(steps.front());
    steps.pop_front();
    step(b);
  };

  try {
    program->Run();
  } catch (const SoakDone&) {
  } catch (const screen::ProgramEnded&) {
    FAIL() << "the program ended during the soak";
  }
  const long rss_end = resident_bytes();
  EXPECT_EQ(solved, puzzles);
  ASSERT_GT(rss_after_hundred, 0);
  RecordProperty("rss_after_100", static_cast<int>(rss_after_hundred / 1024));
  RecordProperty("rss_end_kib", static_cast<int>(rss_end / 1024));
  std::printf(
      "soak: %ld puzzles; resident %ld KiB after 100, %ld KiB at the end\n",
      solved, rss_after_hundred / 1024, rss_end / 1024);
  if (kResidentMemoryMeaningful) {
    EXPECT_LT(rss_end - rss_after_hundred, 1 << 20);
  } else {
    std::printf(
        "soak: memory growth not judged in this build: AddressSanitizer's "
        "quarantine holds freed memory (LeakSanitizer looks for leaks)\n");
  }
}

}  // namespace
