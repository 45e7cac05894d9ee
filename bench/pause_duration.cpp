// Times the program's two pauses, 150,000 and 1,000,000 event checks, in
// the real window: they should last about 0.45 s and 3 s on any machine.
//
// Then it changes the page at every check for two seconds, to show what
// presenting costs at the window's scale (presents are held to one a frame).
//
// Usage: pause_duration [repetitions]   (needs a display, e.g. Xvfb)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

#include "screen/page.h"
#include "screen/program_ended.h"
#include "screen/window_backend.h"

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::atoi(argv[1]) : 3;
  std::unique_ptr<screen::WindowBackend> backend;
  try {
    backend = std::make_unique<screen::WindowBackend>();
  } catch (const screen::WindowError& error) {
    std::fprintf(stderr, "pause_duration: %s\n", error.what());
    return 1;
  }
  auto page = std::make_unique<screen::Page>();
  try {
    // Let the window settle and show its first page.
    for (int i = 0; i < 100'000; ++i) backend->service_events(*page);
    for (const long calls : {150'000L, 1'000'000L}) {
      for (int r = 0; r < repetitions; ++r) {
        // Real time passing without calls first, as when the program has
        // just been blocked waiting for a click: the pause must not race.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < calls; ++i) backend->service_events(*page);
        const std::chrono::duration<double> took =
            std::chrono::steady_clock::now() - start;
        std::printf("%8ld calls: %.3f s\n", calls, took.count());
        std::fflush(stdout);
      }
    }
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpu_start = std::clock();
    long calls = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
      ++page->version;
      page->pixels[calls % page->pixels.size()] = calls % 16;
      backend->service_events(*page);
      ++calls;
    }
    const double cpu =
        static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    std::printf(
        "page changed at every check for 2 s: %ld checks, %.2f s of "
        "processor time (%.1f ms per frame at 60 frames a second)\n",
        calls, cpu, cpu / 120 * 1000);
  } catch (const screen::ProgramEnded&) {
    return 0;
  }
  return 0;
}
