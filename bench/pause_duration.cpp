// The program's two pauses in the real window: the wrong-answer flash
// (150,000 event checks) and the hold after a right answer (1,000,000), as
// the program makes them, with the real duration and the processor time of
// each. The baseline, in the same process and conditions, is a plain sleep
// of the duration the pause should last (tick × checks).
//
// Usage: pause_duration [repetitions]   (needs a display, e.g. Xvfb)
// Prints one line per measurement:
//   pause CHECKS EXPECTED_S WALL_S CPU_S
//   sleep CHECKS EXPECTED_S WALL_S CPU_S
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

#include "platform/window/window_backend.h"
#include "screen/pacer.h"
#include "screen/program_ended.h"
#include "screen/screen.h"

namespace {

double process_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Reading {
  double wall = 0;
  double cpu = 0;
};

template <typename Work>
Reading timed(Work work) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = process_seconds();
  work();
  const std::chrono::duration<double> wall =
      std::chrono::steady_clock::now() - start;
  return {wall.count(), process_seconds() - cpu_start};
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::atoi(argv[1]) : 3;
  std::unique_ptr<screen::WindowBackend> backend;
  try {
    backend = std::make_unique<screen::WindowBackend>();
  } catch (const screen::WindowError& error) {
    std::fprintf(stderr, "pause_duration: %s\n", error.what());
    return 1;
  }
  auto screen = std::make_unique<screen::Screen>(*backend);
  const double tick =
      std::chrono::duration<double>(screen::Pacer::Settings{}.tick).count();
  try {
    // Let the window settle and show its first page.
    for (int i = 0; i < 100'000; ++i) screen->ServiceEvents();
    const int check_in = screen::Pacer::Settings{}.calls_per_check;
    for (const float checks : {150'000.0f, 1'000'000.0f}) {
      const double expected = checks * tick;
      for (int r = 0; r < repetitions; ++r) {
        // The program draws for a long while without an event check first,
        // as a slow drawing would: the pause must still start from the
        // present. (After a blocked wait for a click the backend restarts
        // the clock; pause_lengths.py times that case on the screen.)
        screen->DrawLine(0, 0, 639, 479, 1 + r % 15, screen::LineMode::Line, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The program's own loop, a single-precision counter, and then its
        // polls again (whose first check-in ends the pause).
        const Reading pause = timed([&] {
          for (float i = 1; i <= checks; i += 1) screen->ServiceEvents();
          for (int i = 0; i < check_in; ++i) {
            screen->ServiceEvents();
            screen->MouseButton();
          }
        });
        const Reading sleep = timed([&] {
          std::this_thread::sleep_for(std::chrono::duration<double>(expected));
        });
        std::printf("pause %.0f %.3f %.4f %.4f\n", checks, expected, pause.wall,
                    pause.cpu);
        std::printf("sleep %.0f %.3f %.4f %.4f\n", checks, expected, sleep.wall,
                    sleep.cpu);
        std::fflush(stdout);
      }
    }
  } catch (const screen::ProgramEnded&) {
    return 0;
  }
  return 0;
}
