// The browser backend (emscripten): the page on a <canvas> in a web page.
//
// The program is a blocking polling loop; built with Asyncify, this backend
// suspends it inside service_events and lets the browser run, so the program
// needs no change. Its JavaScript half is platform/browser/browser_backend.js.
//
// - service_events: the check-in schedule shared with the window
//   (screen/check_in.h): the queued pointer, key, visibility and resize
//   events taken, the page presented when it changed (only the rectangle
//   that changed, at most once per 16 ms frame, once the program pauses
//   drawing), pacing by the Pacer (the same 3 µs of virtual time per call
//   as the window, so the flash and the hold last the same), clicks and
//   keys made during a pause dropped. The program is suspended for the
//   pacer's sleeps (a press, release or key ends them early, except in a
//   pause), for a zero-delay yield when it ran 5 ms without one, so the tab
//   never freezes, and, when it has polled the same button state for
//   100 ms, until the next press, release, key or resize, spending no time.
//   Timed waits run on a worker's timer, which a hidden tab does not
//   throttle, so a pause keeps its length there.
// - read_button / read_pointer: from the schedule's ButtonQueue, fed by
//   pointer events (mouse, touch and pen alike, so a tap is one click), in
//   page pixels; a pointer put there by a finger or a pen says so
//   (Pointer::touch), for the snap to small targets.
//   A press on the bars around the page lies off the page.
// - read_key: from the schedule's KeyQueue, fed by keydown events (Tab,
//   Shift+Tab, the arrows, Space, Enter, Escape), which the page then does
//   not act on itself.
// - clock_seconds / clock_time: performance.now() since the backend was
//   made, i.e. since the program started, in whole seconds and in
//   nanoseconds.
// - end: shows the page's end screen instead of the canvas and suspends the
//   program for good; it never returns, so EndProgram's ProgramEnded is
//   never thrown and the build needs no C++ exceptions.
//
// The canvas covers the whole viewport and is as many pixels wide and high
// as the device pixels it covers, so that nothing scales it again. The page
// is placed in it as in the window (page_fit.h): where the browser has
// WebGL 2, the graphics processor scales the page by the same sharp rule
// (page_gl.js), sent only in the rectangle that changed, as colour
// indices; without it, the same blits as the window's draw it here. The
// tab is the program's whole screen, so it fills the viewport by sharp
// scaling unless the user chose crisp whole multiples (?scale=crisp in the
// address, or F10). Only what changed since the last present is drawn and
// put on the canvas.
//
// What the program says to an assistive technology (screen/assistive.h)
// the page shows as real elements beside the canvas: the canvas is named
// for the screen, every target of the keyboard focus is a button (a toggle
// button for an edge, pressed when it is cut) in the keyboard's order, and
// the announcements go to a polite and an assertive live region. Moving the
// focus onto a button moves the program's focus ring there, and the ring
// moving moves the focus; activating a button is a click at its target's
// click point, through the button queue like any click (so one in a pause is
// dropped like any click).
//
// Closing the tab ends the program; nothing needs saving.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "screen/assistive.h"
#include "screen/backend.h"
#include "screen/check_in.h"
#include "screen/page_blit.h"
#include "screen/page_fit.h"
#include "screen/page_painter.h"

namespace screen {

class BrowserBackend : public Backend,
                       public Assistive,
                       private CheckInPlatform {
 public:
  // Takes over <canvas id="page"> of the web page.
  explicit BrowserBackend(ScalingChoice scaling = ScalingChoice());
  BrowserBackend(const BrowserBackend&) = delete;
  BrowserBackend& operator=(const BrowserBackend&) = delete;

  void service_events(const Page& page) override { schedule_.service(page); }
  int read_button() override { return schedule_.read_button(); }
  Pointer read_pointer() override { return schedule_.pointer(); }
  Key read_key() override { return schedule_.read_key(); }
  std::int32_t clock_seconds() override;
  std::chrono::nanoseconds clock_time() override { return now(); }
  [[noreturn]] void end() override;
  void wake_at(std::chrono::nanoseconds moment) override {
    schedule_.wake_at(moment);
  }

  void announce(std::string_view utf8, Urgency urgency) override;
  void describe(const ScreenDescription& screen) override;
  std::optional<FocusRequest> read_focus_request() override;

 private:
  using Nanoseconds = std::chrono::nanoseconds;

  // What the check-in schedule asks of the page.
  Nanoseconds now() override;
  void take_events() override;
  void present(const Page& page, bool whole) override;
  void wait_until(Nanoseconds deadline) override;
  void wait_for_event() override;

  void lay_out();
  Pointer to_page(int x, int y, bool touch) const;

  // Before the schedule, which reads the clock when it is made.
  double start_ms_ = 0;
  CheckInSchedule schedule_;
  ScalingChoice scaling_;
  PixelColours colours_{};  // palette as RGBA bytes

  // The canvas, in device pixels, and the page's place in it.
  Size canvas_size_;
  PagePlacement placement_;
  // Through WebGL the page goes as it is, what changed since `shown_`;
  // without it the painter scales it into the canvas's pixels, `frame_`.
  bool through_webgl_ = false;
  PagePixels shown_{};
  std::vector<std::uint32_t> frame_;
  PagePainter painter_;

  // The click points of the targets last described, and the focus moves
  // the page asked for and the program has not read.
  std::vector<Pointer> clicks_;
  std::deque<std::size_t> focus_requests_;
};

// The value of `name` in the web page's address (?name=value), or "".
std::string page_address_option(const char* name);

// Whether the browser asks for reduced motion (prefers-reduced-motion).
bool prefers_reduced_motion();

}  // namespace screen
