// Drawing the page's changed blocks into the window surface and sending them.
#include "platform/window/window_frame.h"

#include <SDL.h>

#include <string>

#include "platform/window/window_error.h"
#include "screen/palette.h"

namespace screen {
namespace {

WindowError drawing_failure() {
  return WindowError(std::string("cannot draw the page: ") + SDL_GetError());
}

bool same_placement(const PagePlacement& a, const PagePlacement& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width &&
         a.height == b.height && a.whole_scale == b.whole_scale;
}

}  // namespace

// The staging surface belongs to this object, while the window's surface belongs to SDL and is not
// freed here.
WindowFrame::~WindowFrame() {
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
}

SDL_Surface* WindowFrame::surface() {
  // SDL makes a new surface after the window was resized.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) throw drawing_failure();
  return surface;
}

// Gives the painter 32-bit pixels whatever the window's depth. A surface of 4 bytes per pixel is
// handed out directly; with a 16-bit one (2 bytes) the page goes into an ARGB8888 staging surface
// of the same size, which show() then blits across.
Framebuffer WindowFrame::framebuffer_for(SDL_Surface* surface) {
  SDL_Surface* target = surface;
  if (surface->format->BytesPerPixel != 4) {
    if (staging_ == nullptr || staging_->w != surface->w ||
        staging_->h != surface->h) {
      if (staging_ != nullptr) SDL_FreeSurface(staging_);
      staging_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                                SDL_PIXELFORMAT_ARGB8888);
      if (staging_ == nullptr) throw drawing_failure();
    }
    target = staging_;
  }
  if (target->format->format != colours_format_) {
    colours_format_ = target->format->format;
    for (std::size_t i = 0; i < colours_.size(); ++i) {
      const Rgb& rgb = kPalette[i];
      colours_[i] = SDL_MapRGB(target->format, rgb.r, rgb.g, rgb.b);
    }
    black_ = SDL_MapRGB(target->format, 0, 0, 0);
    // Pixels drawn earlier hold values of the old format, so the next paint must cover everything.
    shown_any_ = false;
  }
  return {static_cast<std::uint32_t*>(target->pixels), target->pitch, target->w,
          target->h};
}

void WindowFrame::show(const Page& page, const PagePlacement& placement,
                       bool whole) {
  SDL_Surface* window_surface = surface();
  const bool must_lock = SDL_MUSTLOCK(window_surface);
  if (must_lock && SDL_LockSurface(window_surface) != 0) {
    throw drawing_failure();
  }
  // Comes after the lock, since a surface that needs locking has valid pixels only while locked,
  // and before `whole` is worked out, since it may clear shown_any_.
  const Framebuffer frame = framebuffer_for(window_surface);
  whole = whole || !shown_any_ || frame.width != drawn_size_.width ||
          frame.height != drawn_size_.height ||
          !same_placement(placement, drawn_placement_);
  const PixelRect sent =
      painter_.paint(page.pixels, whole, colours_, black_, placement, frame);
  if (must_lock) SDL_UnlockSurface(window_surface);
  shown_any_ = true;
  drawn_size_ = {frame.width, frame.height};
  drawn_placement_ = placement;
  if (sent.empty()) return;

  SDL_Rect rect{sent.x, sent.y, sent.width, sent.height};
  // SDL forbids blitting to a locked surface, hence the unlock above. A staging surface can
  // outlive the format that needed it, so comparing the pixel pointers tells whether this frame
  // was really drawn there.
  if (staging_ != nullptr && frame.pixels == staging_->pixels &&
      SDL_BlitSurface(staging_, &rect, window_surface, &rect) != 0) {
    throw drawing_failure();
  }
  if (SDL_UpdateWindowSurfaceRects(window_, &rect, 1) != 0) {
    throw drawing_failure();
  }
}

}  // namespace screen
