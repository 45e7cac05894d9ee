// The desktop window backend (SDL2): one resizable window showing the page.
//
// Implements every Backend operation:
// - service_events: the check-in schedule shared with the browser
//   (screen/check_in.h): window events taken every millisecond or so, the
//   page presented when it changed (at most once per frame, never waiting
//   for vsync, once the program pauses drawing), pacing by the Pacer (3 µs of
//   virtual time per call), blocking on window events while the program
//   polls an unchanged button, and clicks and keys made during a pause
//   dropped.
// - read_button / read_pointer: from the schedule's ButtonQueue, fed by
//   mouse and touch events, in page pixels. "A button is held" while any
//   mouse button or any finger is down; a pointer put there by a finger says
//   so (Pointer::touch). SDL makes no mouse events of touches here, and
//   mouse events that the system made of a touch are left out, so one tap
//   is one click. Clicks on the black bars lie off the page.
// - read_key: from the schedule's KeyQueue, fed by key presses: Tab
//   (BackTab with Shift), the arrows, Space, Enter and Escape; Space, Enter
//   and Escape held down do not repeat.
// - clock_seconds / clock_time: the monotonic clock since the window opened,
//   i.e. since the program started, in whole seconds and in nanoseconds.
// - end: closes the window.
//
// The window opens at the largest whole multiple of 640 × 480 that fits the
// usable display area with room for the window frame. The page is placed
// crisply by whole numbers, or filling the window by sharp scaling (see
// page_fit.h): fill while the window is full screen or maximised, unless
// the user chose (ScalingChoice, given at start or switched by F10). F11
// and Alt+Enter switch to desktop fullscreen and back to the window size
// it had.
//
// The page is drawn straight into the window's framebuffer, and only what
// changed since the last present is drawn and sent (see window_frame.h).
//
// Closing the window makes service_events throw ProgramEnded. SIGINT,
// SIGTERM and SIGHUP (a closed terminal, a logout) end the process at once
// with status 0.
//
// Diagnostics: with CUBENETS_TRACE_CLICKS set to anything but "0", every
// click the program reads (read_button reporting a release after reporting
// a press) writes "click X Y", the page position read_pointer then gives,
// to stderr ("tap X Y" when a finger made it). With CUBENETS_TRACE_TIMES set
// likewise, it writes the moments a click takes from the mouse to the screen,
// as "WHAT NS VERSION" lines with NS the monotonic clock (CLOCK_MONOTONIC) in
// nanoseconds and VERSION the page's version: "release" when the backend takes
// a button-release event from SDL, "answered" at the first button poll after
// the program read a click (it has drawn its answer: that version), "present"
// when a present has finished, the display having the pixels (the version
// shown). The benchmarks read them (docs/performance.md). Both change nothing
// else.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>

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
  explicit WindowBackend(ScalingChoice scaling = ScalingChoice());
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  void service_events(const Page& page) override { schedule_.service(page); }
  int read_button() override;
  Pointer read_pointer() override { return schedule_.pointer(); }
  Key read_key() override { return schedule_.read_key(); }
  std::int32_t clock_seconds() override;
  std::chrono::nanoseconds clock_time() override { return now(); }
  void end() override;
  void wake_at(std::chrono::nanoseconds moment) override {
    schedule_.wake_at(moment);
  }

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
  // Mouse events are taken as SDL receives them, so a flood of clicks never
  // piles up in SDL's queue; see filter().
  static int filter_event(void* backend, SDL_Event* event);
  int filter(SDL_Event& event);
  void on_mouse(const SDL_Event& event);
  void on_button(bool down, unsigned button, int window_x, int window_y);
  void on_finger(bool down, std::int64_t finger, float x, float y);
  // The button state changed or not from `was_held`, the pointer at `at`.
  void on_pointer(bool was_held, Pointer at);
  bool held() const { return buttons_held_ != 0 || !fingers_held_.empty(); }
  void on_key(const SDL_Event& event);
  Pointer to_page(int window_x, int window_y) const;
  // A finger at shares (x, y) of the window, in page pixels.
  Pointer finger_point(float x, float y) const;
  // Full screen or maximised: asks the window system, so only on window
  // events; fills_screen_ keeps the answer.
  bool fills_screen() const;
  void note_window_state();
  void update_placement();
  void toggle_fullscreen();
  // Asks the window manager for the wanted state when the window is not in
  // it.
  void follow_fullscreen_wish();

  void trace_time(const char* what, std::uint64_t version) const;

  // Before the schedule, which reads the clock when it is made.
  const std::chrono::steady_clock::time_point start_ =
      std::chrono::steady_clock::now();
  CheckInSchedule schedule_{*this};
  std::uint32_t buttons_held_ = 0;  // SDL button mask
  std::set<std::int64_t> fingers_held_;
  std::uint32_t wake_event_ = 0;  // SDL's event type of a taken mouse event
  bool wake_waiting_ = false;     // one such event is in SDL's queue
  bool trace_clicks_ = false;
  bool trace_times_ = false;
  bool click_read_ = false;     // a click was read; its answer is being drawn
  bool reported_held_ = false;  // what read_button last returned

  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowFrame> frame_;
  bool sdl_started_ = false;

  ScalingChoice scaling_;
  bool fills_screen_ = false;
  Size window_size_;
  Size drawable_size_;
  PagePlacement placement_;
  // How long a fullscreen request may take before the next is made anyway.
  static constexpr Nanoseconds kFullscreenAnswerTime{1'000'000'000};
  // No keyboard repeats a held key sooner than this after its press.
  static constexpr Nanoseconds kKeyRepeatDelay{250'000'000};
  Nanoseconds fullscreen_key_at_{-kKeyRepeatDelay};  // the last true press
  bool fullscreen_wanted_ = false;  // what the F11 presses so far ask for
  bool fullscreen_request_pending_ = false;  // the window manager is asked
  Nanoseconds fullscreen_requested_at_{0};
  bool restore_saved_ = false;  // restore_size_ holds the window's size
  Size restore_size_;           // the window's size before fullscreen
  int restore_x_ = 0;
  int restore_y_ = 0;
};

}  // namespace screen
