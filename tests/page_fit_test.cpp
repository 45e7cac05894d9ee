// Placing the page in a window, and window points back to page pixels.
#include "screen/page_fit.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using screen::page_point;
using screen::PagePlacement;
using screen::place_page;
using screen::Size;
using screen::window_scale;

TEST(PageFit, WholeScaleWhereItFitsCentredWithBars) {
  struct Case {
    Size drawable;
    PagePlacement expected;
  };
  const Case cases[] = {
      {.drawable = {640, 480}, .expected = {0, 0, 640, 480, 1}},
      {.drawable = {1280, 960}, .expected = {0, 0, 1280, 960, 2}},
      {.drawable = {1279, 960}, .expected = {319, 240, 640, 480, 1}},
      {.drawable = {800, 480}, .expected = {80, 0, 640, 480, 1}},
      {.drawable = {1920, 1080}, .expected = {320, 60, 1280, 960, 2}},
      {.drawable = {3840, 2160}, .expected = {640, 120, 2560, 1920, 4}},
      {.drawable = {2561, 1921}, .expected = {0, 0, 2560, 1920, 4}},
  };
  for (const Case& c : cases) {
    const PagePlacement p = place_page(c.drawable);
    EXPECT_EQ(p.x, c.expected.x)
        << c.drawable.width << "x" << c.drawable.height;
    EXPECT_EQ(p.y, c.expected.y)
        << c.drawable.width << "x" << c.drawable.height;
    EXPECT_EQ(p.width, c.expected.width) << c.drawable.width;
    EXPECT_EQ(p.height, c.expected.height) << c.drawable.height;
    EXPECT_EQ(p.whole_scale, c.expected.whole_scale) << c.drawable.width;
  }
}

TEST(PageFit, ADrawableSmallerThanThePageGetsTheLargestFractionalScale) {
  const PagePlacement p = place_page({320, 480});
  EXPECT_EQ(p.whole_scale, 0);
  EXPECT_EQ(p.width, 320);
  EXPECT_EQ(p.height, 240);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 120);
  const PagePlacement tiny = place_page({0, 0});
  EXPECT_GE(tiny.width, 1);
  EXPECT_GE(tiny.height, 1);
}

TEST(PageFit, WindowPointsMapToPagePixelsThroughBarsAndDensity) {
  struct Case {
    const char* name;
    Size window;
    Size drawable;
    int point_x, point_y;
    int page_x, page_y;
  };
  const Case cases[] = {
      {"scale 1, corner", {640, 480}, {640, 480}, 0, 0, 0, 0},
      {"scale 1, far corner", {640, 480}, {640, 480}, 639, 479, 639, 479},
      {"scale 2, both halves of a block",
       {1280, 960},
       {1280, 960},
       201,
       100,
       100,
       50},
      {"scale 2, block start", {1280, 960}, {1280, 960}, 200, 101, 100, 50},
      {"scale 2, last pixel", {1280, 960}, {1280, 960}, 1279, 959, 639, 479},
      {"left bar", {800, 480}, {800, 480}, 10, 5, -70, 5},
      {"first page pixel after the bar", {800, 480}, {800, 480}, 80, 5, 0, 5},
      {"right bar", {800, 480}, {800, 480}, 720, 5, 640, 5},
      {"high density: points are half pixels",
       {640, 480},
       {1280, 960},
       320,
       240,
       320,
       240},
      {"high density with bars", {700, 480}, {1400, 960}, 30, 0, 0, 0},
      {"high density in the bar", {700, 480}, {1400, 960}, 29, 0, -1, 0},
      // Density 2 at page scale 3: point 1 covers drawable pixels 2 and 3,
      // whose centre lies in the block of page pixel 1.
      {"high density, odd scale", {960, 720}, {1920, 1440}, 1, 4, 1, 3},
      {"high density, odd scale, far corner",
       {960, 720},
       {1920, 1440},
       959,
       719,
       639,
       479},
      {"outside the window, captured drag",
       {640, 480},
       {640, 480},
       -5,
       600,
       -5,
       600},
  };
  for (const Case& c : cases) {
    const PagePlacement placement = place_page(c.drawable);
    const screen::Pointer p =
        page_point(c.point_x, c.point_y, c.window, c.drawable, placement);
    EXPECT_EQ(p.x, c.page_x) << c.name;
    EXPECT_EQ(p.y, c.page_y) << c.name;
  }
}

TEST(PageFit, EveryPagePixelOfAScaledWindowIsReachedByItsBlock) {
  const Size window{1920, 1080};
  const PagePlacement placement = place_page(window);
  ASSERT_EQ(placement.whole_scale, 2);
  for (int x = 0; x < window.width; ++x) {
    const int expected = x < placement.x ? -1 : (x - placement.x) / 2;
    const screen::Pointer p = page_point(x, 500, window, window, placement);
    if (x >= placement.x) {
      ASSERT_EQ(p.x, expected) << "window x " << x;
    } else {
      ASSERT_LT(p.x, 0) << "window x " << x;
    }
  }
}

// On a high-density display a window point covers several drawable pixels
// (`density` of them along each axis); where most of them lie in one page
// pixel's block, the point is that page pixel. Whole densities against page
// scales odd and even, with and without bars.
TEST(PageFit, AWindowPointIsThePagePixelHoldingMostOfIt) {
  struct Case {
    int density;
    Size window;
  };
  const Case cases[] = {
      {.density = 3, .window = {427, 320}},   // page scale 2
      {.density = 3, .window = {640, 480}},   // scale 3
      {.density = 3, .window = {854, 640}},   // scale 4, bars
      {.density = 3, .window = {1100, 820}},  // scale 5, bars
      {.density = 2, .window = {960, 720}},   // scale 3
      {.density = 2, .window = {1000, 760}},  // scale 3, bars
      {.density = 4, .window = {800, 600}},   // scale 5, bars
  };
  for (const Case& c : cases) {
    const Size drawable{c.window.width * c.density,
                        c.window.height * c.density};
    const PagePlacement placement = place_page(drawable);
    ASSERT_GT(placement.whole_scale, 0);
    const int scale = placement.whole_scale;
    // The page pixel holding most of the point's drawable pixels along one
    // axis, or nullopt when none holds more than half of them.
    const auto most_of = [&](int point, int offset, int extent) {
      std::map<int, int> counts;
      for (int d = point * c.density; d < (point + 1) * c.density; ++d) {
        ++counts[d < offset || d >= offset + extent ? -1
                                                    : (d - offset) / scale];
      }
      for (const auto& [page_pixel, count] : counts) {
        if (page_pixel >= 0 && 2 * count > c.density)
          return std::optional<int>(page_pixel);
      }
      return std::optional<int>();
    };
    int checked = 0;
    std::vector<std::string> wrong;
    const auto compare = [&](char axis, int point, int got,
                             std::optional<int> expected) {
      if (!expected) return;
      ++checked;
      if (got != *expected) {
        wrong.push_back(std::string(1, axis) + " " + std::to_string(point) +
                        " gave " + std::to_string(got) + ", not " +
                        std::to_string(*expected));
      }
    };
    for (int point = 0; point < c.window.width; ++point) {
      compare('x', point, page_point(point, 0, c.window, drawable, placement).x,
              most_of(point, placement.x, placement.width));
    }
    for (int point = 0; point < c.window.height; ++point) {
      compare('y', point, page_point(0, point, c.window, drawable, placement).y,
              most_of(point, placement.y, placement.height));
    }
    EXPECT_TRUE(wrong.empty())
        << "density " << c.density << ", window " << c.window.width << "x"
        << c.window.height << ": " << wrong.size() << " points wrong, first "
        << (wrong.empty() ? "" : wrong.front());
    // Most points lie wholly in one block or mostly in one.
    EXPECT_GT(checked, (c.window.width + c.window.height) / 2);
  }
}

TEST(PageFit, OpeningScaleLeavesRoomForTheFrame) {
  struct Case {
    Size usable;
    Size frame;
    int scale;
  };
  const Case cases[] = {
      {.usable = {1920, 1050}, .frame = {16, 48}, .scale = 2},
      {.usable = {1366, 740}, .frame = {16, 48}, .scale = 1},
      {.usable = {1296, 1008}, .frame = {16, 48}, .scale = 2},
      {.usable = {1295, 1008}, .frame = {16, 48}, .scale = 1},
      {.usable = {1296, 1007}, .frame = {16, 48}, .scale = 1},
      {.usable = {3840, 2110}, .frame = {16, 48}, .scale = 4},
      {.usable = {1280, 960}, .frame = {0, 0}, .scale = 2},
      {.usable = {800, 600}, .frame = {16, 48}, .scale = 1},
      {.usable = {320, 200}, .frame = {16, 48}, .scale = 1},  // never below 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(window_scale(c.usable, c.frame), c.scale)
        << c.usable.width << "x" << c.usable.height;
  }
}

}  // namespace
