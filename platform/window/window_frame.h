// The page shown in an SDL window's framebuffer, block by block.
//
// The page is drawn straight into the window surface (SDL's framebuffer of
// the window, in pixels), and only the rectangle that changed since the last
// show is drawn and sent to the display: a click's answer costs a compare of
// the page and a few hundred blocks, not the whole window. No renderer and
// no texture are made; on X11 the framebuffer is the X server's shared
// memory image, so no GL driver is loaded either.
#pragma once

#include <cstdint>

#include "screen/page.h"
#include "screen/page_blit.h"
#include "screen/page_fit.h"
#include "screen/page_painter.h"

struct SDL_Window;
struct SDL_Surface;

namespace screen {

class WindowFrame {
 public:
  explicit WindowFrame(SDL_Window* window) : window_(window) {}
  ~WindowFrame();
  WindowFrame(const WindowFrame&) = delete;
  WindowFrame& operator=(const WindowFrame&) = delete;

  // Shows `page` where `placement` puts it in the window's framebuffer: what
  // changed since the last show, or everything (bars included) when `whole`
  // or when the framebuffer is new. Throws WindowError when the window has
  // no framebuffer or drawing fails.
  void show(const Page& page, const PagePlacement& placement, bool whole);

 private:
  SDL_Surface* surface();
  // The surface itself, or a 32-bit staging surface for a window surface of
  // another depth; refreshes the colours for its format.
  Framebuffer framebuffer_for(SDL_Surface* surface);

  SDL_Window* window_;
  SDL_Surface* staging_ = nullptr;
  PixelColours colours_{};            // the palette in the target's format
  std::uint32_t colours_format_ = 0;  // that format (SDL_PixelFormatEnum)
  std::uint32_t black_ = 0;           // the bars, in that format
  bool shown_any_ = false;
  Size drawn_size_;
  PagePlacement drawn_placement_;
  PagePainter painter_;
};

}  // namespace screen
