// The browser backend (emscripten): the page on a <canvas> in a web page.
//
// The program is a blocking polling loop; built with Asyncify, this backend
// suspends it inside service_events and lets the browser run, so the program
// needs no change. Its JavaScript half is platform/browser/browser_backend.js.
//
// - service_events: at every check of the Pacer (the same 3 µs of virtual
//   time per call as the window, so the flash and the hold last the same)
//   takes the queued pointer, key and resize events, presents the page when
//   it changed (at most once per 16 ms frame) and then suspends the
//   program: for the pacer's sleep (a press or release ends it early); for
//   a zero-delay yield when it ran 5 ms of real time without one, so the
//   tab never freezes; or, when the program has polled the same button
//   state for 100 ms, until the next press, release, key or resize,
//   spending no time.
// - read_button / read_pointer: from a ButtonQueue fed by pointer events
//   (mouse, touch and pen alike, so a tap is one click), in page pixels; a
//   pointer put there by a finger says so (Pointer::touch). A press on the
//   bars around the page lies off the page.
// - read_key: from a KeyQueue fed by keydown events (Tab, Shift+Tab, the
//   arrows, Space, Enter, Escape), which the page then does not act on
//   itself; like clicks, keys pressed during a pause are kept for later.
// - clock_seconds: whole seconds of performance.now() since the backend was
//   made, i.e. since the program started.
// - end: shows the page's end screen instead of the canvas and suspends the
//   program for good; it never returns, so EndProgram's ProgramEnded is
//   never thrown and the build needs no C++ exceptions.
//
// The canvas covers the whole viewport and is as many pixels wide and high
// as the device pixels it covers, so that nothing scales it again. The page
// is placed in it as in the window (page_fit.h, with the same blits): the
// tab is the program's whole screen, so it fills the viewport by sharp
// scaling unless the user chose crisp whole multiples (?scale=crisp in the
// address, or F10). Only what changed since the last present is drawn and
// put on the canvas.
//
// Closing the tab ends the program; nothing needs saving.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/button_queue.h"
#include "screen/key_queue.h"
#include "screen/pacer.h"
#include "screen/page_blit.h"
#include "screen/page_fit.h"
#include "screen/sharp_scale.h"

namespace screen {

class BrowserBackend : public Backend {
 public:
  // Takes over <canvas id="page"> of the web page.
  explicit BrowserBackend(ScalingChoice scaling = ScalingChoice());
  BrowserBackend(const BrowserBackend&) = delete;
  BrowserBackend& operator=(const BrowserBackend&) = delete;

  void service_events(const Page& page) override {
    page_ = &page;
    if (pacer_.count_call()) check_in();
  }
  int read_button() override;
  Pointer read_pointer() override { return buttons_.pointer(); }
  Key read_key() override { return keys_.take(); }
  std::int32_t clock_seconds() override;
  std::chrono::nanoseconds clock_time() override;
  [[noreturn]] void end() override;

 private:
  using Nanoseconds = std::chrono::nanoseconds;

  Nanoseconds elapsed() const;
  void check_in();
  // Takes every queued event from the page.
  void pump();
  void lay_out();
  Pointer to_page(int x, int y, bool touch) const;

  bool present_pending() const;
  void present_if_due(Nanoseconds now);
  void present();

  // Suspends the program for `timeout` (zero: a bare yield); a press, a
  // release or a resize ends the wait early.
  void wait(Nanoseconds timeout);
  // Suspends the program until input, showing a pending page first.
  void wait_for_input();

  double start_ms_ = 0;
  Pacer pacer_{Pacer::Settings{}, Nanoseconds{0}};
  ButtonQueue buttons_;
  KeyQueue keys_;
  ScalingChoice scaling_;

  const Page* page_ = nullptr;
  std::uint64_t shown_version_ = 0;
  bool shown_any_ = false;
  bool damaged_ = true;  // the canvas needs drawing whole (new size, F10)
  Nanoseconds last_present_{-1'000'000'000};
  Nanoseconds last_yield_{0};
  PixelColours colours_{};  // palette as RGBA bytes

  // The canvas, in device pixels, and the page's place in it.
  Size canvas_size_;
  PagePlacement placement_;
  std::vector<std::uint32_t> frame_;  // the canvas's pixels
  PagePixels shown_pixels_{};         // the page as last shown
  SharpScaler scaler_;
};

// The value of `name` in the web page's address (?name=value), or "".
std::string page_address_option(const char* name);

}  // namespace screen
