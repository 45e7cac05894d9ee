// The browser backend (emscripten): the page on a <canvas> in a web page.
//
// The program is a blocking polling loop; built with Asyncify, this backend
// suspends it inside service_events and lets the browser run, so the program
// needs no change. Its JavaScript half is platform/browser/browser_backend.js.
//
// - service_events: the check-in schedule shared with the window
//   (screen/check_in.h): the queued pointer and resize events taken, the
//   page presented when it changed (only the rectangle that changed, at most
//   once per 16 ms frame, once the program pauses drawing), pacing by the
//   Pacer (the same 3 µs of virtual time per call as the window, so the
//   flash and the hold last the same), clicks made during a pause dropped.
//   The program is suspended for the pacer's sleeps (a press or release ends
//   them early), for a zero-delay yield when it ran 5 ms without one, so the
//   tab never freezes, and, when it has polled the same button state for
//   100 ms, until the next press, release or resize, spending no time.
// - read_button / read_pointer: from a ButtonQueue fed by pointer events
//   (mouse, touch and pen alike, so a tap is one click), in page pixels.
//   A press on the bars around the canvas lies off the page.
// - clock_seconds / clock_time: performance.now() since the backend was made,
//   i.e. since the program started, in whole seconds and in nanoseconds.
// - end: shows the page's end screen instead of the canvas and suspends the
//   program for good; it never returns, so EndProgram's ProgramEnded is
//   never thrown and the build needs no C++ exceptions.
//
// The canvas is placed by place_page (page_fit.h) in device pixels: the
// largest whole-number scale that fits the window, centred, black bars
// around it; the page's CSS scales it with image-rendering: pixelated and
// the placement is redone whenever the window is resized.
//
// Closing the tab ends the program; nothing needs saving.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "screen/backend.h"
#include "screen/check_in.h"
#include "screen/page_changes.h"

namespace screen {

class BrowserBackend : public Backend, private CheckInPlatform {
 public:
  // Takes over <canvas id="page"> of the web page.
  BrowserBackend();
  BrowserBackend(const BrowserBackend&) = delete;
  BrowserBackend& operator=(const BrowserBackend&) = delete;

  void service_events(const Page& page) override { schedule_.service(page); }
  int read_button() override { return schedule_.read_button(); }
  Pointer read_pointer() override { return schedule_.pointer(); }
  std::int32_t clock_seconds() override;
  std::chrono::nanoseconds clock_time() override { return now(); }
  [[noreturn]] void end() override;

 private:
  using Nanoseconds = std::chrono::nanoseconds;

  // What the check-in schedule asks of the page.
  Nanoseconds now() override;
  void take_events() override;
  void present(const Page& page, bool whole) override;
  void wait_until(Nanoseconds deadline) override;
  void wait_for_event() override;

  void lay_out();

  // Before the schedule, which reads the clock when it is made.
  double start_ms_ = 0;
  CheckInSchedule schedule_;
  std::array<std::uint32_t, 16> colours_{};  // palette as RGBA bytes
  std::vector<std::uint32_t> pixels_;        // the page as last put, RGBA
  PagePixels shown_{};                       // the same, as colour indices
};

}  // namespace screen
