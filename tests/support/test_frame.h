// A framebuffer in memory for the blit tests, every pixel marked untouched.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/page_blit.h"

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

}  // namespace testing_support
