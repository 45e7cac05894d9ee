// The changed rectangle against a plain pixel-by-pixel search, on random
// changes at every offset within the eight-pixel words it compares.
#include "screen/page_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace screen {
namespace {

// The bounds start inside out, left and top past the page and right and bottom at -1, so the first
// differing pixel sets all four.
PixelRect bounding_box(const PagePixels& a, const PagePixels& b) {
  int left = kPageWidth, top = kPageHeight, right = -1, bottom = -1;
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      if (a[y * kPageWidth + x] == b[y * kPageWidth + x]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // A right bound still at -1 means that no pixel differed.
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

TEST(PageChanges, TheChangedRectIsTheBoundingBoxOfEveryDifference) {
  // A fixed seed gives the same changes on each run, so a failing round can be repeated.
  std::mt19937 random(20261222);
  auto shown = std::make_unique<PagePixels>();
  auto page = std::make_unique<PagePixels>();
  for (int round = 0; round < 300; ++round) {
    *page = *shown;
    const int changes = round % 5;  // none at all, too
    // The XOR with 1 to 15 changes the pixel each time, but two hits on one pixel may cancel out.
    // The expected box is therefore searched for, not built from these positions.
    for (int i = 0; i < changes; ++i) {
      const int x = static_cast<int>(random() % kPageWidth);
      const int y = static_cast<int>(random() % kPageHeight);
      (*page)[y * kPageWidth + x] ^= 1 + random() % 15;
    }
    const PixelRect want = bounding_box(*page, *shown);
    const PixelRect got = changed_rect(*page, *shown);
    ASSERT_EQ(got.empty(), want.empty()) << "round " << round;
    if (want.empty()) continue;
    EXPECT_EQ(got.x, want.x) << "round " << round;
    EXPECT_EQ(got.y, want.y) << "round " << round;
    EXPECT_EQ(got.width, want.width) << "round " << round;
    EXPECT_EQ(got.height, want.height) << "round " << round;
    // Copying just the reported rectangle must make the pages equal again.
    copy_rect(*page, got, *shown);
    EXPECT_TRUE(changed_rect(*page, *shown).empty()) << "round " << round;
  }
}

}  // namespace
}  // namespace screen
