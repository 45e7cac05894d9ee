// Comparing two pages pixel by pixel; a mismatch is shown as pictures.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "screen/page.h"

namespace testing_support {

// Pixels for which `skip` holds are left out of the comparison.
using PixelFilter = std::function<bool(int x, int y)>;

// How two pages differ: the number of differing pixels and the first of
// them in reading order (left to right, top to bottom).
struct PageMismatch {
  int count = 0;
  int x = -1;
  int y = -1;
  int expected = 0;
  int actual = 0;
};

PageMismatch find_mismatch(const screen::Page& expected,
                           const screen::Page& actual,
                           const PixelFilter& skip = {});

// The colour of a differing pixel in the diff picture. Pixels up to
// kHaloReach away from one take the halo colour, so that a lone pixel is seen
// at a glance; every other pixel shows the expected page at a third of its
// brightness.
inline constexpr std::uint8_t kMismatchRgb[3] = {255, 0, 0};
inline constexpr std::uint8_t kHaloRgb[3] = {110, 0, 0};
inline constexpr int kHaloReach = 4;

// Writes expected.png and actual.png (each pixel in its palette colour) and
// diff.png into `folder`, made when missing; the reason when a file could
// not be written.
std::optional<std::string> write_page_pictures(
    const std::filesystem::path& folder, const screen::Page& expected,
    const screen::Page& actual, const PixelFilter& skip = {});

// The folder for the pictures of the running test's n-th failed comparison
// (from 1), under the build folder's page_failures/.
std::filesystem::path failure_folder(int comparison);

// Succeeds when the pages match outside `skip`. A failure tells the number
// of differing pixels and the first of them with both colours, and where
// the expected page, the actual page and the diff picture were written.
::testing::AssertionResult pages_match(const screen::Page& expected,
                                       const screen::Page& actual,
                                       const PixelFilter& skip = {});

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
