// The SDL2 window's events: the mouse, fingers, keys and the window's own.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/window/window_backend.h"
#include "screen/program_ended.h"

namespace screen {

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

}  // namespace screen
