// Changed rectangles and the page drawn as blocks into a framebuffer.
#include "screen/page_blit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/test_frame.h"

namespace screen {
namespace {

using testing_support::kUntouched;

// Colour i as a value no other index has, and none equal to kUntouched.
PixelColours test_colours() {
  PixelColours colours{};
  // Index 9 becomes 0x1009, so a failed comparison shows the page colour in the low digits of the
  // printed value.
  for (int i = 0; i < kColourCount; ++i) colours[i] = 0x1000u + i;
  return colours;
}

using testing_support::Frame;

// A page where every pixel's colour depends on its position.
std::unique_ptr<PagePixels> patterned_page() {
  // The colour steps by 7 to the right and by 3 downwards, modulo 16, so a page copied or drawn
  // one pixel off cannot match: (2, 1) holds 17 % 16 = 1, while its right neighbour holds 8 and
  // the pixel below it 4.
  auto page = std::make_unique<PagePixels>();
  for (int y = 0; y < kPageHeight; ++y)
    for (int x = 0; x < kPageWidth; ++x)
      (*page)[y * kPageWidth + x] =
          static_cast<std::uint8_t>((x * 7 + y * 3) % 16);
  return page;
}

// Both pages start out equal, so the listed points, set to 9 on one of them, are the whole
// difference between the two.
TEST(ChangedRect, IsTheBoundingBoxOfTheDifferingPixels) {
  struct Case {
    std::vector<std::pair<int, int>> changed;
    PixelRect expected;
  };
  // Width and height count both end pixels: changes at (100, 50) and (20, 300) span columns 20 to
  // 100 and rows 50 to 300, which gives 81 by 251.
  const Case cases[] = {
      {{}, {}},                                        // equal pages
      {{{0, 0}}, {0, 0, 1, 1}},                        // first pixel
      {{{639, 479}}, {639, 479, 1, 1}},                // last pixel
      {{{100, 50}, {20, 300}}, {20, 50, 81, 251}},     // two far apart
      {{{5, 7}, {600, 7}, {300, 2}}, {5, 2, 596, 6}},  // one row wide
  };
  for (const Case& c : cases) {
    auto shown = std::make_unique<PagePixels>();
    auto page = std::make_unique<PagePixels>();
    for (auto [x, y] : c.changed) (*page)[y * kPageWidth + x] = 9;
    const PixelRect got = changed_rect(*page, *shown);
    EXPECT_EQ(got.empty(), c.expected.empty());
    // An empty result is judged by empty() alone; its coordinates carry no meaning and are not
    // compared.
    if (c.expected.empty()) continue;
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
  }
}

TEST(CopyRect, CopiesOnlyTheRectangle) {
  const auto page = patterned_page();
  auto shown = std::make_unique<PagePixels>();
  // The pattern stays below 16, so 99 marks a pixel that the copy has not written.
  shown->fill(99);
  const PixelRect rect{10, 20, 30, 40};
  copy_rect(*page, rect, *shown);
  for (int y = 0; y < kPageHeight; ++y)
    for (int x = 0; x < kPageWidth; ++x) {
      // The rectangle is half open: it starts at column 10 and is 30 wide, so column 39 is the
      // last one copied and column 40 must still hold 99.
      const bool inside = x >= 10 && x < 40 && y >= 20 && y < 60;
      const int i = y * kPageWidth + x;
      ASSERT_EQ((*shown)[i], inside ? (*page)[i] : 99) << x << ", " << y;
    }
  // The pixels outside the rectangle still hold 99 and must show up as a difference, until the
  // copy of the whole page below removes it.
  EXPECT_TRUE(changed_rect(*page, *shown).width > 0);
  copy_rect(*page, {0, 0, kPageWidth, kPageHeight}, *shown);
  EXPECT_TRUE(changed_rect(*page, *shown).empty());
}

// Every page pixel becomes an exact scale × scale block at the placement,
// at every scale the fixed and the general code paths handle; the bars stay
// as they were.
TEST(DrawPage, WholeScalesDrawExactBlocksAndLeaveTheBars) {
  const auto page = patterned_page();
  const PixelColours colours = test_colours();
  for (int scale = 1; scale <= 5; ++scale) {
    SCOPED_TRACE(scale);
    // Six extra columns and four extra rows leave bars of 3 and 2 pixels on each side, and are far
    // too few to let the next whole scale fit.
    Frame frame(kPageWidth * scale + 6, kPageHeight * scale + 4);
    const PagePlacement placement = place_page({frame.width, frame.height});
    ASSERT_EQ(placement.whole_scale, scale);
    const PixelRect sent = draw_page(*page, {0, 0, kPageWidth, kPageHeight},
                                     colours, placement, frame.buffer());
    EXPECT_EQ(sent.x, 3);
    EXPECT_EQ(sent.y, 2);
    EXPECT_EQ(sent.width, kPageWidth * scale);
    EXPECT_EQ(sent.height, kPageHeight * scale);
    for (int fy = 0; fy < frame.height; ++fy)
      for (int fx = 0; fx < frame.width; ++fx) {
        // A pixel on the left or top bar gives a negative offset. It has to be ruled out before
        // the division below, since -1 / 2 is 0 in C++ and would pass for the first page column.
        const int px = fx - 3, py = fy - 2;
        const bool on_page = px >= 0 && py >= 0 && px < kPageWidth * scale &&
                             py < kPageHeight * scale;
        const std::uint32_t want =
            on_page ? colours[(*page)[py / scale * kPageWidth + px / scale]]
                    : kUntouched;
        ASSERT_EQ(frame.at(fx, fy), want) << fx << ", " << fy;
      }
  }
}

// Only the blocks of the rectangle are written, odd sizes and edges too.
TEST(DrawPage, WritesOnlyTheBlocksOfTheRectangle) {
  const auto page = patterned_page();
  const PixelColours colours = test_colours();
  // Single pixels in two opposite corners, odd positions and widths, a strip as wide as the page
  // and a column as high as it.
  const PixelRect rects[] = {{0, 0, 1, 1},     {639, 479, 1, 1},
                             {101, 33, 7, 5},  {0, 100, 640, 3},
                             {333, 0, 1, 480}, {80, 129, 101, 3}};
  for (int scale : {1, 2, 3}) {
    for (const PixelRect& rect : rects) {
      SCOPED_TRACE(::testing::Message()
                   << "scale " << scale << " rect " << rect.x << "," << rect.y
                   << " " << rect.width << "x" << rect.height);
      // The frame is exactly the scaled page, so there are no bars and block positions are plain
      // multiples: {101, 33, 7, 5} at scale 3 must land at (303, 99) and measure 21 by 15.
      Frame frame(kPageWidth * scale, kPageHeight * scale);
      const PixelRect sent =
          draw_page(*page, rect, colours,
                    place_page({frame.width, frame.height}), frame.buffer());
      EXPECT_EQ(sent.x, rect.x * scale);
      EXPECT_EQ(sent.y, rect.y * scale);
      EXPECT_EQ(sent.width, rect.width * scale);
      EXPECT_EQ(sent.height, rect.height * scale);
      for (int fy = 0; fy < frame.height; ++fy)
        for (int fx = 0; fx < frame.width; ++fx) {
          const int px = fx / scale, py = fy / scale;
          const bool inside = px >= rect.x && px < rect.x + rect.width &&
                              py >= rect.y && py < rect.y + rect.height;
          ASSERT_EQ(
              frame.at(fx, fy),
              inside ? colours[(*page)[py * kPageWidth + px]] : kUntouched)
              << fx << ", " << fy;
        }
    }
  }
}

TEST(FillFramebuffer, FillsEveryPixelOfEveryRow) {
  Frame frame(7, 5);
  // The buffer refers to the pixels of the frame, so the result of the fill is read back from the
  // frame itself.
  Framebuffer buffer = frame.buffer();
  fill_framebuffer(buffer, 42);
  for (std::uint32_t p : frame.pixels) ASSERT_EQ(p, 42u);
}

}  // namespace
}  // namespace screen
