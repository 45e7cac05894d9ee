// Comparing two pages pixel by pixel, reporting the first mismatch.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "screen/page.h"

namespace testing_support {

// Pixels for which `skip` holds are left out of the comparison.
using PixelFilter = std::function<bool(int x, int y)>;

inline ::testing::AssertionResult pages_match(const screen::Page& expected,
                                              const screen::Page& actual,
                                              const PixelFilter& skip = {}) {
  int count = 0;
  int first_x = -1, first_y = -1, want = 0, got = 0;
  for (int y = 0; y < screen::kPageHeight; ++y) {
    for (int x = 0; x < screen::kPageWidth; ++x) {
      if (skip && skip(x, y)) continue;
      if (expected.at(x, y) == actual.at(x, y)) continue;
      if (count++ == 0) {
        first_x = x;
        first_y = y;
        want = expected.at(x, y);
        got = actual.at(x, y);
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  std::ostringstream out;
  out << count << " pixels differ; first at (" << first_x << ", " << first_y
      << "): expected " << want << ", got " << got;
  return ::testing::AssertionFailure() << out.str();
}

// Every pixel of the rectangle (corners included) has the colour.
inline ::testing::AssertionResult box_is(const screen::Page& page, int left,
                                         int top, int right, int bottom,
                                         int colour) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (page.at(x, y) != colour) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << int{page.at(x, y)}
               << ", expected " << colour;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
