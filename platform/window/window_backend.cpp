// The SDL2 window: opening it, its events, presenting the page, pacing.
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

// Reports a failure that leaves the program running as it was.
void warn(const char* what) {
  std::fprintf(stderr, "cubenets: %s: %s\n", what, SDL_GetError());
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
  set_handler(SIGINT, exit_at_once);
  set_handler(SIGTERM, exit_at_once);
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
    warn("cannot read the display size");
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

int WindowBackend::filter_event(void* backend, SDL_Event* event) {
  return static_cast<WindowBackend*>(backend)->filter(*event);
}

// SDL reads every event X has for it in one go; in a flood of clicks that is
// tens of thousands, and each would wait in SDL's queue. A mouse event is
// therefore taken here, as it arrives, unless another event waits before it
// (then it keeps its place in the queue). One small event stands in the
// queue for all the mouse events taken, so that a wait for input still wakes.
int WindowBackend::filter(SDL_Event& event) {
  const bool mouse = event.type == SDL_MOUSEBUTTONDOWN ||
                     event.type == SDL_MOUSEBUTTONUP ||
                     event.type == SDL_MOUSEMOTION;
  if (!mouse) return 1;
  // SDL also drops and merges waiting events of its own, so the queue is
  // asked rather than counted; it holds a few events at most.
  const bool others_waiting = SDL_HasEvents(SDL_FIRSTEVENT, wake_event_ - 1) ||
                              SDL_HasEvents(wake_event_ + 1, SDL_LASTEVENT);
  if (others_waiting) return 1;
  on_mouse(event);
  if (wake_waiting_) return 0;
  wake_waiting_ = true;
  event = SDL_Event{};
  event.type = wake_event_;
  return 1;
}

void WindowBackend::on_mouse(const SDL_Event& event) {
  // A mouse event the system made of a touch: the touch events carry it.
  const auto which =
      event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
  if (which == SDL_TOUCH_MOUSEID) return;
  if (event.type == SDL_MOUSEMOTION) {
    schedule_.buttons().move(to_page(event.motion.x, event.motion.y));
    return;
  }
  int x = event.button.x;
  int y = event.button.y;
  // Without SDL's own pointer grab, SDL holds positions to the window's
  // edges; a release on an edge may have been made outside, where X's
  // implicit grab reported it. Its true place picks nothing.
  if (event.type == SDL_MOUSEBUTTONUP &&
      (x <= 0 || y <= 0 || x >= window_size_.width - 1 ||
       y >= window_size_.height - 1)) {
    int global_x = 0;
    int global_y = 0;
    int window_x = 0;
    int window_y = 0;
    SDL_GetGlobalMouseState(&global_x, &global_y);
    SDL_GetWindowPosition(window_, &window_x, &window_y);
    x = global_x - window_x;
    y = global_y - window_y;
  }
  on_button(event.type == SDL_MOUSEBUTTONDOWN, event.button.button, x, y);
}

void WindowBackend::handle(const SDL_Event& event) {
  if (event.type == wake_event_) {
    wake_waiting_ = false;
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramEnded{};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw ProgramEnded{};
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          note_window_state();
          update_placement();
          schedule_.damage();
          schedule_.set_watched(true);
          // The window manager answered; presses made meanwhile may want
          // the other state.
          if (fullscreen_request_pending_) {
            fullscreen_request_pending_ = false;
            follow_fullscreen_wish();
          }
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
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
    case SDL_MOUSEMOTION:
      on_mouse(event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      on_finger(event.type == SDL_FINGERDOWN, event.tfinger.fingerId,
                event.tfinger.x, event.tfinger.y);
      break;
    case SDL_FINGERMOTION:
      schedule_.buttons().move(finger_point(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_KEYDOWN:
      on_key(event);
      break;
    default:
      break;
  }
}

void WindowBackend::on_button(bool down, unsigned button, int window_x,
                              int window_y) {
  if (button < 1 || button > 32) return;
  const std::uint32_t bit = std::uint32_t{1} << (button - 1);
  const bool was_held = held();
  buttons_held_ = down ? buttons_held_ | bit : buttons_held_ & ~bit;
  on_pointer(was_held, to_page(window_x, window_y));
}

void WindowBackend::on_finger(bool down, std::int64_t finger, float x,
                              float y) {
  const bool was_held = held();
  if (down) {
    fingers_held_.insert(finger);
  } else {
    fingers_held_.erase(finger);
  }
  on_pointer(was_held, finger_point(x, y));
}

Pointer WindowBackend::finger_point(float x, float y) const {
  // SDL gives a finger's position as a share of the window's size.
  const auto point = [](float share, int extent) {
    return static_cast<int>(
        std::clamp(std::floor(share * extent), -1e6f, 1e6f));
  };
  Pointer at =
      to_page(point(x, window_size_.width), point(y, window_size_.height));
  at.touch = true;
  return at;
}

void WindowBackend::on_pointer(bool was_held, Pointer at) {
  // "A button is held" is what the program reads: a second button or
  // finger pressed or released while one is held changes nothing.
  if (held() != was_held) {
    schedule_.buttons().push(held(), at);
    if (!held()) {
      const Page* page = schedule_.page();
      trace_time("release", page != nullptr ? page->version : 0);
    }
  } else {
    schedule_.buttons().move(at);
  }
}

void WindowBackend::on_key(const SDL_Event& event) {
  const SDL_Keycode code = event.key.keysym.sym;
  const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
  const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
  const bool repeat = event.key.repeat != 0;
  const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
  if (code == SDLK_F11 || (alt && enter)) {
    // SDL takes a press that follows a release within 2 ms for key repeat;
    // a keyboard repeats only after a quarter of a second or more, so
    // anything sooner is a press of its own.
    const Nanoseconds at = now();
    const bool press = !repeat || at - fullscreen_key_at_ < kKeyRepeatDelay;
    if (!repeat) fullscreen_key_at_ = at;
    if (press) toggle_fullscreen();
    return;
  }
  if (code == SDLK_F10) {
    if (!repeat) {
      scaling_.toggle(fills_screen_);
      update_placement();
      schedule_.damage();
    }
    return;
  }
  Key key = Key::None;
  switch (code) {
    case SDLK_TAB:
      key = shift ? Key::BackTab : Key::Tab;
      break;
    case SDLK_LEFT:
      key = Key::Left;
      break;
    case SDLK_RIGHT:
      key = Key::Right;
      break;
    case SDLK_UP:
      key = Key::Up;
      break;
    case SDLK_DOWN:
      key = Key::Down;
      break;
    // A click, or the quit button, is one press however long it is held.
    case SDLK_SPACE:
      key = repeat ? Key::None : Key::Space;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key = repeat ? Key::None : Key::Enter;
      break;
    case SDLK_ESCAPE:
      key = repeat ? Key::None : Key::Escape;
      break;
    default:
      break;
  }
  if (key == Key::None) return;
  schedule_.keys().push(key);
}

Pointer WindowBackend::to_page(int window_x, int window_y) const {
  return page_point(window_x, window_y, window_size_, drawable_size_,
                    placement_);
}

void WindowBackend::update_placement() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // The framebuffer is one block of 4-byte pixels that SDL addresses with
  // an int: past 2^31 bytes (about 23,170 pixels square) it cannot exist.
  int pixel_width = width;
  int pixel_height = height;
  SDL_GetWindowSizeInPixels(window_, &pixel_width, &pixel_height);
  if (std::int64_t{pixel_width} * pixel_height * 4 >
      std::numeric_limits<int>::max())
    throw WindowError("cannot show the page: the window is " +
                      std::to_string(pixel_width) + " x " +
                      std::to_string(pixel_height) +
                      " pixels, more than a framebuffer can hold (2 GiB)");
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
  placement_ = place_page(drawable_size_, scaling_.in_force(fills_screen_));
}

void WindowBackend::note_window_state() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  window_size_ = {width, height};
  fills_screen_ = fills_screen();
}

bool WindowBackend::fills_screen() const {
  if ((SDL_GetWindowFlags(window_) &
       (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) {
    return true;
  }
  // Some window managers maximise without saying so (evilwm sets states SDL
  // does not read): a window covering the usable screen is maximised too.
  SDL_Rect usable{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  return display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0 &&
         window_size_.width >= usable.w && window_size_.height >= usable.h;
}

void WindowBackend::toggle_fullscreen() {
  // The wanted state is counted here and asked for one request at a time:
  // in a burst of presses the window manager is still answering earlier
  // requests, and a request made meanwhile can be lost or undone.
  fullscreen_wanted_ = !fullscreen_wanted_;
  if (fullscreen_request_pending_ &&
      now() - fullscreen_requested_at_ < kFullscreenAnswerTime)
    return;
  fullscreen_request_pending_ = false;
  follow_fullscreen_wish();
}

void WindowBackend::follow_fullscreen_wish() {
  const bool fullscreen =
      (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (fullscreen == fullscreen_wanted_) return;
  if (fullscreen_wanted_) {
    // The size to come back to is the window's own, saved once per stay.
    if (!restore_saved_) {
      SDL_GetWindowSize(window_, &restore_size_.width, &restore_size_.height);
      SDL_GetWindowPosition(window_, &restore_x_, &restore_y_);
      restore_saved_ = true;
    }
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      warn("cannot switch to fullscreen");
      return;
    }
    fullscreen_request_pending_ = true;
    fullscreen_requested_at_ = now();
  } else {
    if (SDL_SetWindowFullscreen(window_, 0) != 0) {
      warn("cannot leave fullscreen");
      return;
    }
    fullscreen_request_pending_ = true;
    fullscreen_requested_at_ = now();
    if (restore_saved_) {
      SDL_SetWindowSize(window_, restore_size_.width, restore_size_.height);
      SDL_SetWindowPosition(window_, restore_x_, restore_y_);
      restore_saved_ = false;
    }
  }
  note_window_state();
  update_placement();
  schedule_.damage();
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
