// A 32-bit framebuffer in memory, as the window and the browser draw into.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "screen/page.h"

namespace screen {

// 32-bit pixels, `pitch` bytes from one row to the next.
struct Framebuffer {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
};

// Row y of a framebuffer, by its pitch.
inline std::uint32_t* frame_row(Framebuffer target, int y) {
  return reinterpret_cast<std::uint32_t*>(
      reinterpret_cast<std::uint8_t*>(target.pixels) +
      static_cast<std::ptrdiff_t>(y) * target.pitch);
}

// Framebuffer pixel values of the sixteen colour indices.
using PixelColours = std::array<std::uint32_t, kColourCount>;

}  // namespace screen
