// The SDL2 window's size and state: the page's placement in it, maximised
// or full screen, and the F11 wish followed one request at a time.
#include <SDL.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/window/window_backend.h"
#include "platform/window/window_error.h"

namespace screen {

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
    warn_sdl_failure("cannot read the window's drawable size");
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
      warn_sdl_failure("cannot switch to fullscreen");
      return;
    }
    fullscreen_request_pending_ = true;
    fullscreen_requested_at_ = now();
  } else {
    if (SDL_SetWindowFullscreen(window_, 0) != 0) {
      warn_sdl_failure("cannot leave fullscreen");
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

}  // namespace screen
