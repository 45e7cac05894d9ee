// The desktop window backend (SDL2): one resizable window showing the page.
//
// Implements every Backend operation:
// - service_events: the check-in schedule shared with the browser
//   (screen/check_in.h): window events taken every millisecond or so, the
//   page presented when it changed (at most once per frame, never waiting
//   for vsync, once the program pauses drawing), pacing by the Pacer (3 µs of
//   virtual time per call), blocking on window events while the program
//   polls an unchanged button, and clicks made during a pause dropped.
// - read_button / read_pointer: from the schedule's ButtonQueue, fed by
//   mouse events, in page pixels. Touches arrive as the mouse events SDL
//   makes of them, so a tap is one click. Clicks on the black bars lie off
//   the page.
// - clock_seconds / clock_time: the monotonic clock since the window opened,
//   i.e. since the program started, in whole seconds and in nanoseconds.
// - end: closes the window.
//
// The window opens at the largest whole multiple of 640 × 480 that fits the
// usable display area with room for the window frame, and scales the page
// crisply by whole numbers (see page_fit.h). F11 and Alt+Enter switch to
// desktop fullscreen and back to the window size it had.
//
// The page is drawn straight into the window's framebuffer, and only what
// changed since the last present is drawn and sent (see window_frame.h).
//
// Closing the window makes service_events throw ProgramEnded. SIGINT and
// SIGTERM end the process at once with status 0.
//
// Diagnostics: with CUBENETS_TRACE_CLICKS set to anything but "0", every
// click the program reads (read_button reporting a release after reporting
// a press) writes "click X Y", the page position read_pointer then gives,
// to stderr. With CUBENETS_TRACE_TIMES set likewise, it writes the moments
// a click takes from the mouse to the screen, as "WHAT NS VERSION" lines with
// NS the monotonic clock (CLOCK_MONOTONIC) in nanoseconds and VERSION the
// page's version: "release" when the backend takes a button-release event
// from SDL, "answered" at the first button poll after the program read a
// click (it has drawn its answer: that version), "present" when a present
// has finished, the display having the pixels (the version shown). The
// benchmarks read them (docs/performance.md). Both change nothing else.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/window/window_error.h"
#include "platform/window/window_frame.h"
#include "screen/backend.h"
#include "screen/check_in.h"
#include "screen/page_fit.h"

struct SDL_Window;
union SDL_Event;

namespace screen {

class WindowBackend : public Backend, private CheckInPlatform {
 public:
  // Opens the window; throws WindowError when there is no display or SDL
  // fails.
  WindowBackend();
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  void service_events(const Page& page) override { schedule_.service(page); }
  int read_button() override;
  Pointer read_pointer() override { return schedule_.pointer(); }
  std::int32_t clock_seconds() override;
  std::chrono::nanoseconds clock_time() override { return now(); }
  void end() override;

 private:
  using Nanoseconds = std::chrono::nanoseconds;

  // What the check-in schedule asks of the window.
  Nanoseconds now() override {
    return std::chrono::steady_clock::now() - start_;
  }
  void take_events() override;
  void present(const Page& page, bool whole) override;
  void wait_until(Nanoseconds deadline) override;
  void wait_for_event() override;

  void open_window();
  void handle(const SDL_Event& event);
  void on_button(bool down, unsigned button, int window_x, int window_y);
  Pointer to_page(int window_x, int window_y) const;
  void update_placement();
  void toggle_fullscreen();

  void trace_time(const char* what, std::uint64_t version) const;

  // Before the schedule, which reads the clock when it is made.
  const std::chrono::steady_clock::time_point start_ =
      std::chrono::steady_clock::now();
  CheckInSchedule schedule_{*this};
  std::uint32_t buttons_held_ = 0;  // SDL button mask
  bool trace_clicks_ = false;
  bool trace_times_ = false;
  bool click_read_ = false;     // a click was read; its answer is being drawn
  bool reported_held_ = false;  // what read_button last returned

  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowFrame> frame_;
  bool sdl_started_ = false;

  Size window_size_;
  Size drawable_size_;
  PagePlacement placement_;
  Size restore_size_;  // the window's size before fullscreen
  int restore_x_ = 0;
  int restore_y_ = 0;
};

}  // namespace screen
