// Hit boxes: open rectangles of pointer positions.
#pragma once

namespace figures {

// A position on a bound matches nothing: every comparison is strict.
struct HitBox {
  float left;
  float top;
  float right;
  float bottom;

  constexpr bool contains(float x, float y) const {
    return left < x && x < right && top < y && y < bottom;
  }
};

}  // namespace figures
