// WCAG 2 relative luminance and contrast ratio.
#include "tests/print/contrast.h"

#include <algorithm>
#include <cmath>

namespace print_test {

namespace {

// Turns an sRGB channel into linear light, which luminance() weights and contrast() then compares.
double linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  // Channel 10 (0.039) still takes the straight part, 11 (0.043) the power.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double luminance(Rgb c) {
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  // Taking max and min makes the order of a and b irrelevant.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace print_test
