// The 640 × 480 page of colour indices that every primitive draws on.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

inline constexpr int kPageWidth = 640;
inline constexpr int kPageHeight = 480;
inline constexpr int kColourCount = 16;

// A plain value: tests make one on the stack and look at its pixels.
struct Page {
  std::array<std::uint8_t, kPageWidth * kPageHeight> pixels{};
  // Bumped by every drawing call, so a backend can tell cheaply whether
  // there is anything new to present.
  std::uint64_t version = 0;

  std::uint8_t at(int x, int y) const { return pixels[y * kPageWidth + x]; }
  static constexpr bool on_page(int x, int y) {
    return x >= 0 && x < kPageWidth && y >= 0 && y < kPageHeight;
  }
};

}  // namespace screen
