// A framebuffer in memory for the blit tests, every pixel marked untouched,
// and the palette as the blits write it.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/page_blit.h"
#include "screen/palette.h"

namespace testing_support {

inline constexpr std::uint32_t kUntouched = 0xdeadbeef;

struct Frame {
  Frame(int w, int h) : width(w), height(h), pixels(w * h, kUntouched) {}
  screen::Framebuffer buffer() {
    return {pixels.data(), width * 4, width, height};
  }
  std::uint32_t at(int x, int y) const { return pixels[y * width + x]; }
  int width, height;
  std::vector<std::uint32_t> pixels;
};

// The palette as the 0xAARRGGBB colours the blits write.
inline screen::PixelColours palette_colours() {
  screen::PixelColours colours{};
  for (int i = 0; i < screen::kColourCount; ++i) {
    const screen::Rgb& c = screen::kPalette[i];
    colours[i] =
        0xff000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
  }
  return colours;
}

}  // namespace testing_support
