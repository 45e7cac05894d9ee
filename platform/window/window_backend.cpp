// The SDL2 window: opening it, its events, presenting the page, waiting.
#include "platform/window/window_backend.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// Reports a failure that leaves the program running as it was.
void warn(const char* what) {
  std::fprintf(stderr, "cubenets: %s: %s\n", what, SDL_GetError());
}

}  // namespace

WindowBackend::WindowBackend() {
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
  set_handler(SIGINT, exit_at_once);
  set_handler(SIGTERM, exit_at_once);
  set_handler(SIGALRM, give_up_opening);
  alarm(kOpenTimeoutSeconds);
#endif

  // Our own signal handlers replace SDL's, which would only queue a quit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // One tap, one click: touches come as SDL's synthesised mouse events and
  // the mouse makes no touch events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The click that activates the window counts as a click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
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
  }

  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 &&
      SDL_GetDisplayBounds(0, &usable) != 0) {
    warn("cannot read the display size");
    usable = {0, 0, kPageWidth, kPageHeight};
  }
  const int scale = window_scale({usable.w, usable.h}, kFrameAllowance);
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                             SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                             kPageWidth * scale, kPageHeight * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw sdl_failure("SDL_CreateWindow");
  SDL_SetWindowMinimumSize(window_, kMinimumWindow.width,
                           kMinimumWindow.height);
  restore_size_ = {kPageWidth * scale, kPageHeight * scale};
  if (SDL_GetWindowSurface(window_) == nullptr) {
    throw sdl_failure("SDL_GetWindowSurface");
  }
  frame_ = std::make_unique<WindowFrame>(window_);
  // The program takes no typed text; no input method is needed.
  SDL_StopTextInput();
  update_placement();

#if CUBENETS_POSIX_SIGNALS
  stop_opening_watch();
#endif
}

void WindowBackend::end() {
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
      std::fprintf(stderr, "click %d %d\n", at.x, at.y);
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
}

void WindowBackend::wait_until(Nanoseconds deadline) {
  if (window_ == nullptr) return;
  const std::uint64_t arrivals = schedule_.buttons().arrivals();
  for (Nanoseconds at = now(); at < deadline; at = now()) {
    const auto milliseconds = static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(deadline - at).count());
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds) == 1) {
      handle(event);
      if (schedule_.buttons().arrivals() != arrivals) return;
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

void WindowBackend::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramEnded{};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw ProgramEnded{};
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          update_placement();
          schedule_.damage();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          schedule_.damage();
          schedule_.set_watched(true);
          break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          schedule_.set_watched(false);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      on_button(event.type == SDL_MOUSEBUTTONDOWN, event.button.button,
                event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      schedule_.buttons().move(to_page(event.motion.x, event.motion.y));
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
      if (event.key.repeat == 0 && (key == SDLK_F11 || (alt && enter))) {
        toggle_fullscreen();
      }
      break;
    }
    default:
      break;
  }
}

void WindowBackend::on_button(bool down, unsigned button, int window_x,
                              int window_y) {
  if (button < 1 || button > 32) return;
  const std::uint32_t bit = std::uint32_t{1} << (button - 1);
  const bool was_held = buttons_held_ != 0;
  buttons_held_ = down ? buttons_held_ | bit : buttons_held_ & ~bit;
  const bool held = buttons_held_ != 0;
  const Pointer at = to_page(window_x, window_y);
  // "A button is held" is what the program reads: a second button pressed
  // or released while one is held changes nothing.
  if (held != was_held) {
    schedule_.buttons().push(held, at);
    if (!held) {
      const Page* page = schedule_.page();
      trace_time("release", page != nullptr ? page->version : 0);
    }
  } else {
    schedule_.buttons().move(at);
  }
}

Pointer WindowBackend::to_page(int window_x, int window_y) const {
  return page_point(window_x, window_y, window_size_, drawable_size_,
                    placement_);
}

void WindowBackend::update_placement() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  window_size_ = {width, height};
  // The framebuffer has the window's size in pixels (more than its size in
  // points on a high-density display).
  if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
    width = surface->w;
    height = surface->h;
  } else {
    warn("cannot read the window's drawable size");
  }
  drawable_size_ = {width, height};
  placement_ = place_page(drawable_size_);
}

void WindowBackend::toggle_fullscreen() {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
    if (SDL_SetWindowFullscreen(window_, 0) != 0) {
      warn("cannot leave fullscreen");
      return;
    }
    SDL_SetWindowSize(window_, restore_size_.width, restore_size_.height);
    SDL_SetWindowPosition(window_, restore_x_, restore_y_);
  } else {
    SDL_GetWindowSize(window_, &restore_size_.width, &restore_size_.height);
    SDL_GetWindowPosition(window_, &restore_x_, &restore_y_);
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      warn("cannot switch to fullscreen");
      return;
    }
  }
  update_placement();
  schedule_.damage();
}

void WindowBackend::present(const Page& page, bool whole) {
  if (window_ == nullptr) return;
  update_placement();
  frame_->show(page, placement_, whole);
  trace_time("present", page.version);
}

}  // namespace screen
