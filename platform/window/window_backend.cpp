// The SDL2 window: opening it, presenting the page, waiting, the clock.
#include "platform/window/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/window/window_icon.h"
#include "platform/window/window_x11_faults.h"
#include "screen/program_ended.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#define CUBENETS_POSIX_SIGNALS 1
#endif

namespace screen {
namespace {

using Nanoseconds = std::chrono::nanoseconds;

constexpr const char* kTitle = "立方体の展開図";
// Room left for a title bar and borders when choosing the opening size:
// SDL cannot tell the frame's size before the window is mapped.
constexpr Size kFrameAllowance{16, 48};
constexpr Size kMinimumWindow{160, 120};
// Opening the window must not hang on a display that does not answer.
constexpr unsigned kOpenTimeoutSeconds = 10;

#if CUBENETS_POSIX_SIGNALS
extern "C" void exit_at_once(int) { _exit(0); }

extern "C" void give_up_opening(int) {
  static constexpr char kMessage[] =
      "cubenets: cannot open the window: the display did not answer\n";
  // write() and _exit() are async-signal-safe; nothing else is used here.
  [[maybe_unused]] ssize_t ignored = write(2, kMessage, sizeof kMessage - 1);
  _exit(1);
}

void set_handler(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  if (sigaction(signal_number, &action, nullptr) != 0) {
    throw WindowError(std::string("cannot install a signal handler: ") +
                      std::strerror(errno));
  }
}

// The window opened (or failed to): opening is no longer watched.
void stop_opening_watch() {
  alarm(0);
  set_handler(SIGALRM, SIG_DFL);
}
#endif

// Without a choice SDL tries every video driver in turn and, finding no
// display, settles on one that shows nothing (offscreen), where the program
// would run unseen for ever; some others wait for a console. So unless the
// user names a driver, only those of the displays at hand are allowed.
// Returns the display, for messages.
std::string choose_video_driver() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
  const auto value = [](const char* name) {
    const char* text = std::getenv(name);
    return std::string(text != nullptr ? text : "");
  };
  if (!value("SDL_VIDEODRIVER").empty()) {
    return "SDL_VIDEODRIVER=" + value("SDL_VIDEODRIVER");
  }
  const std::string x11 = value("DISPLAY");
  const std::string wayland = value("WAYLAND_DISPLAY");
  if (x11.empty() && wayland.empty()) {
    throw WindowError(
        "cannot open the window: no display (neither DISPLAY nor "
        "WAYLAND_DISPLAY is set)");
  }
  std::string drivers;
  std::string displays;
  if (!x11.empty()) {
    drivers = "x11";
    displays = x11;
  }
  if (!wayland.empty()) {
    drivers += drivers.empty() ? "wayland" : ",wayland";
    displays += displays.empty() ? wayland : " or " + wayland;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  return displays;
#else
  return "the desktop";
#endif
}

// Whether the screen's pixels are a format SDL knows (not so at 8 or 30
// bits on X11).
bool has_plain_pixels() {
  SDL_DisplayMode mode{};
  return SDL_GetDesktopDisplayMode(0, &mode) == 0 &&
         mode.format != SDL_PIXELFORMAT_UNKNOWN;
}

WindowError sdl_failure(const char* call) {
  return WindowError(std::string("cannot open the window: ") + call +
                     " failed: " + SDL_GetError());
}

WindowError display_failure(const std::string& display) {
  return WindowError("cannot open the window on " + display +
                     ": SDL_Init(VIDEO) failed: " + SDL_GetError());
}

bool switched_on(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

}  // namespace

WindowBackend::WindowBackend(ScalingChoice scaling) : scaling_(scaling) {
  trace_clicks_ = switched_on("CUBENETS_TRACE_CLICKS");
  trace_times_ = switched_on("CUBENETS_TRACE_TIMES");
  try {
    open_window();
  } catch (...) {
#if CUBENETS_POSIX_SIGNALS
    stop_opening_watch();
#endif
    end();
    throw;
  }
}

WindowBackend::~WindowBackend() { end(); }

void WindowBackend::open_window() {
  const std::string display = choose_video_driver();
#if CUBENETS_POSIX_SIGNALS
  // A closed terminal or a logout (SIGHUP) ends the program as a quit does.
  set_handler(SIGINT, exit_at_once);
  set_handler(SIGTERM, exit_at_once);
  set_handler(SIGHUP, exit_at_once);
  set_handler(SIGALRM, give_up_opening);
  alarm(kOpenTimeoutSeconds);
#endif

  // Our own signal handlers replace SDL's, which would only queue a quit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // One tap, one click: touches are read as touch events, so SDL makes no
  // mouse events of them, and the mouse makes no touch events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The click that activates the window counts as a click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // No pointer grab of SDL's own at every press and release: on X each one
  // costs round trips to the server, which a flood of clicks or a remote
  // display turns into seconds. X's implicit grab still delivers a release
  // made outside the window.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // A teaching program left open must not keep the screen awake, nor turn
  // off the desktop's compositor as a game would.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The page changes seldom and little: X11's own shared-memory framebuffer
  // takes the changed rectangle at once, and no GL driver is loaded (on a
  // machine without a graphics driver that would be a software GL with a
  // thread per core). SDL_FRAMEBUFFER_ACCELERATION in the environment still
  // takes precedence.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifdef SDL_HINT_WINDOWS_DPI_AWARENESS
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif

  // Before SDL's video starts: see window_x11_faults.h.
  watch_x11_faults();
  // Video only: joystick or sensor subsystems would make every wait for an
  // event poll each millisecond.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw display_failure(display);
  sdl_started_ = true;
  // Other video drivers (Wayland, macOS) have no framebuffer of their own:
  // SDL makes one from a texture, as it would by default.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
#if SDL_VERSION_ATLEAST(2, 24, 0)
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
#else
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
#endif
  } else if (!has_plain_pixels()) {
    // A screen of a depth X11's framebuffer does not know (30 bits): SDL's
    // renderer makes the framebuffer from a texture instead.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
  }

  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 &&
      SDL_GetDisplayBounds(0, &usable) != 0) {
    warn_sdl_failure("cannot read the display size");
    usable = {0, 0, kPageWidth, kPageHeight};
  }
  const int scale = window_scale({usable.w, usable.h}, kFrameAllowance);
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                             SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                             kPageWidth * scale, kPageHeight * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw sdl_failure("SDL_CreateWindow");
  set_window_icon(window_);
  SDL_SetWindowMinimumSize(window_, kMinimumWindow.width,
                           kMinimumWindow.height);
  restore_size_ = {kPageWidth * scale, kPageHeight * scale};
  if (SDL_GetWindowSurface(window_) == nullptr) {
    if (!has_plain_pixels())
      throw WindowError(
          std::string("cannot open the window: the screen's pixel format is "
                      "not one the page can be shown in (") +
          SDL_GetError() + ")");
    throw sdl_failure("SDL_GetWindowSurface");
  }
  frame_ = std::make_unique<WindowFrame>(window_);
  wake_event_ = SDL_RegisterEvents(1);
  if (wake_event_ != static_cast<std::uint32_t>(-1))
    SDL_SetEventFilter(&WindowBackend::filter_event, this);
  // The program takes no typed text; no input method is needed.
  SDL_StopTextInput();
  note_window_state();
  update_placement();

#if CUBENETS_POSIX_SIGNALS
  stop_opening_watch();
#endif
}

void WindowBackend::end() {
  SDL_SetEventFilter(nullptr, nullptr);
  frame_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdl_started_) SDL_Quit();
  sdl_started_ = false;
}

std::int32_t WindowBackend::clock_seconds() {
  return static_cast<std::int32_t>(
      std::chrono::duration_cast<std::chrono::seconds>(now()).count());
}

int WindowBackend::read_button() {
  const int state = schedule_.read_button();
  const Page* page = schedule_.page();
  if (click_read_ && page != nullptr) {
    trace_time("answered", page->version);
    click_read_ = false;
  }
  if (reported_held_ && state == 0) {
    if (trace_clicks_) {
      const Pointer at = schedule_.pointer();
      std::fprintf(stderr, "%s %d %d\n", at.touch ? "tap" : "click", at.x,
                   at.y);
    }
    click_read_ = trace_times_;
  }
  reported_held_ = state != 0;
  return state;
}

void WindowBackend::trace_time(const char* what, std::uint64_t version) const {
  if (!trace_times_) return;
  const auto now = std::chrono::duration_cast<Nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  std::fprintf(stderr, "%s %lld %llu\n", what,
               static_cast<long long>(now.count()),
               static_cast<unsigned long long>(version));
}

void WindowBackend::take_events() {
  if (window_ == nullptr) return;  // ended
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) handle(event);
  // A request the window manager never answered (it may refuse, or the
  // window already had that size) does not hold up the presses after it.
  if (fullscreen_request_pending_ &&
      now() - fullscreen_requested_at_ >= kFullscreenAnswerTime) {
    fullscreen_request_pending_ = false;
    follow_fullscreen_wish();
  }
}

void WindowBackend::wait_until(Nanoseconds deadline) {
  if (window_ == nullptr) return;
  const std::uint64_t arrivals = schedule_.arrivals();
  for (Nanoseconds at = now(); at < deadline; at = now()) {
    const auto milliseconds = static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(deadline - at).count());
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds) == 1) {
      handle(event);
      if (schedule_.arrivals() != arrivals) return;
    }
  }
}

void WindowBackend::wait_for_event() {
  if (window_ == nullptr) return;
  SDL_Event event;
  if (SDL_WaitEvent(&event) != 1) {
    throw WindowError(std::string("cannot wait for window events: ") +
                      SDL_GetError());
  }
  handle(event);
}

void WindowBackend::present(const Page& page, bool whole) {
  if (window_ == nullptr) return;
  // SDL remakes the framebuffer at the window's new size as soon as it reads
  // a resize from the display (a fullscreen toggle, the window manager),
  // which can be before the resize event reaches this backend: placing the
  // page for the framebuffer of the moment keeps the picture, its bars and
  // the pointer mapping in step with what is shown.
  update_placement();
  frame_->show(page, placement_, whole);
  trace_time("present", page.version);
}

}  // namespace screen
