// The window's icon, drawn by the same code as the icon files.
#include "platform/window/window_icon.h"

#include <SDL.h>

#include "platform/icon_picture.h"

namespace screen {

void set_window_icon([[maybe_unused]] SDL_Window* window) {
#ifndef _WIN32
  icon::IconImage image = icon::draw_icon(kWindowIconSize);
  // Rgba is four bytes in the order SDL calls RGBA32.
  static_assert(sizeof(icon::Rgba) == 4);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      image.pixels.data(), image.size, image.size, 32, image.size * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
#endif
}

}  // namespace screen
