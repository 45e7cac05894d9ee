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
using screen::parse_scaling;
using screen::place_page;
using screen::Scaling;
using screen::ScalingChoice;
using screen::Size;
using screen::window_scale;

TEST(PageFit, WholeScaleWhereItFitsCentredWithBars) {
  struct Case {
    Size drawable;
    PagePlacement expected;
  };
  // The scale is the largest whole number at which both sides fit, and an odd remainder rounds
  // down. A drawable of 1279 by 960 is one column short of scale 2, so it gets scale 1 with bars
  // of 639 / 2 = 319 and 480 / 2 = 240. At 2561 by 1921 the single spare column and row go to the
  // right and the bottom.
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
  // The width allows a scale of 320 / 640 = 0.5 and the height a scale of 1. The smaller one wins,
  // giving 320 by 240 with (480 - 240) / 2 = 120 rows above. A whole_scale of 0 tells that the
  // scale is not a whole number.
  const PagePlacement p = place_page({320, 480});
  EXPECT_EQ(p.whole_scale, 0);
  EXPECT_EQ(p.width, 320);
  EXPECT_EQ(p.height, 240);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 120);
  // Even a drawable without any area gets a placement at least one pixel wide and high.
  const PagePlacement tiny = place_page({0, 0});
  EXPECT_GE(tiny.width, 1);
  EXPECT_GE(tiny.height, 1);
}

// Points are given in window units and the placement in drawable pixels; the two sizes together
// tell how many pixels a point covers. A point beside the page is not clamped but keeps counting
// in page pixels, below 0 or beyond the last one.
TEST(PageFit, WindowPointsMapToPagePixelsThroughBarsAndDensity) {
  struct Case {
    const char* name;
    Size window;
    Size drawable;
    int point_x, point_y;
    int page_x, page_y;
  };
  // At 700 by 480 points on 1400 by 960 pixels the page has scale 2 and a left bar of 60 pixels.
  // Point 30 covers pixels 60 and 61, which is page column 0, while point 29 covers 58 and 59,
  // still on the bar, and gives -1.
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
    // Window columns 320 and 321 both give page column 0. The bar needs its own branch because
    // integer division rounds towards zero and would turn column 319 into 0 as well. The right bar
    // needs none: its columns simply go on past 639.
    const int expected = x < placement.x ? -1 : (x - placement.x) / 2;
    const screen::Pointer p = page_point(x, 500, window, window, placement);
    if (x >= placement.x) {
      ASSERT_EQ(p.x, expected) << "window x " << x;
    } else {
      // On the left bar only the sign is checked, not the exact distance from the page.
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
  // The drawable is the window times the density: 427 by 320 points at density 3 are 1281 by 960
  // pixels, so the page gets scale 2. Blocks and points of different sizes make some points
  // straddle two page pixels.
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
      // At density 3 and scale 2 without a bar, point 1 covers pixels 3, 4 and 5. Pixel 3 belongs
      // to page pixel 1, the other two to page pixel 2, which therefore holds most of the point.
      for (int d = point * c.density; d < (point + 1) * c.density; ++d) {
        // Pixels on either bar are counted together under -1, which can never be returned as a
        // page pixel.
        ++counts[d < offset || d >= offset + extent ? -1
                                                    : (d - offset) / scale];
      }
      for (const auto& [page_pixel, count] : counts) {
        // More than half is required, so at most one page pixel can qualify and the order of the
        // map does not matter. A point of two pixels split evenly between two blocks has no
        // winner.
        if (page_pixel >= 0 && 2 * count > c.density)
          return std::optional<int>(page_pixel);
      }
      // Both returns spell out the same optional type, because a lambda without a declared return
      // type needs them to agree.
      return std::optional<int>();
    };
    // Counts the points that had a clear answer. The last check of the loop wants more than half
    // of them, so the test cannot pass by skipping nearly everything.
    int checked = 0;
    // Wrong points are collected instead of failing one by one, so a failure reports how many
    // there are and shows the first.
    std::vector<std::string> wrong;
    const auto compare = [&](char axis, int point, int got,
                             std::optional<int> expected) {
      // Without a majority there is no single right answer, and the point is left out.
      if (!expected) return;
      ++checked;
      if (got != *expected) {
        wrong.push_back(std::string(1, axis) + " " + std::to_string(point) +
                        " gave " + std::to_string(got) + ", not " +
                        std::to_string(*expected));
      }
    };
    // The axes are tested separately, with the other coordinate held at 0; only the coordinate
    // under test is read from the result.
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

TEST(PageFit, FillIsTheLargestCentredFourByThreeRectangle) {
  struct Case {
    Size drawable;
    PagePlacement expected;
  };
  // The tighter side decides, and fractions are dropped: 1000 by 700 allows a width of 700 * 4 / 3
  // = 933 and leaves a bar of 67 / 2 = 33. At 2048 by 1536 there are no bars, yet whole_scale is 0
  // because the scale is 3.2. At 1 by 1 the height would be 0.75 but still comes out as 1.
  const Case cases[] = {
      {.drawable = {1366, 768}, .expected = {171, 0, 1024, 768, 0}},
      {.drawable = {1920, 1080}, .expected = {240, 0, 1440, 1080, 0}},
      {.drawable = {1920, 954}, .expected = {324, 0, 1272, 954, 0}},
      {.drawable = {2048, 1536}, .expected = {0, 0, 2048, 1536, 0}},
      {.drawable = {1000, 700}, .expected = {33, 0, 933, 700, 0}},
      {.drawable = {1000, 900}, .expected = {0, 75, 1000, 750, 0}},
      {.drawable = {500, 400}, .expected = {0, 12, 500, 375, 0}},
      // A whole multiple is drawn as the crisp blocks.
      {.drawable = {1280, 1000}, .expected = {0, 20, 1280, 960, 2}},
      {.drawable = {640, 480}, .expected = {0, 0, 640, 480, 1}},
      {.drawable = {1, 1}, .expected = {0, 0, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    const PagePlacement p = place_page(c.drawable, Scaling::Fill);
    SCOPED_TRACE(::testing::Message()
                 << c.drawable.width << "x" << c.drawable.height);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.whole_scale, c.expected.whole_scale);
  }
  // Crisp below the page's size is the same rectangle.
  const PagePlacement small = place_page({500, 400}, Scaling::Crisp);
  EXPECT_EQ(small.width, 500);
  EXPECT_EQ(small.height, 375);
}

// At every placement, each drawable pixel reads as the page pixel that
// covers its centre, and (at a scale of at least 1) every page pixel is
// reached; a pixel on a bar lies off the page.
TEST(PageFit, EveryDrawablePixelMapsToThePagePixelUnderItsCentre) {
  struct Case {
    Size drawable;
    Scaling scaling;
  };
  const Case cases[] = {
      {{1366, 768}, Scaling::Fill},  {{1920, 1080}, Scaling::Fill},
      {{1920, 954}, Scaling::Fill},  {{2048, 1536}, Scaling::Fill},
      {{1000, 700}, Scaling::Fill},  {{500, 400}, Scaling::Fill},
      {{1366, 768}, Scaling::Crisp}, {{1920, 1080}, Scaling::Crisp},
      {{160, 120}, Scaling::Crisp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.drawable.width << "x" << c.drawable.height
                 << (c.scaling == Scaling::Fill ? " fill" : " crisp"));
    const PagePlacement placement = place_page(c.drawable, c.scaling);
    const auto expected = [](int pixel, int offset, int extent, int page) {
      // Exact rational arithmetic: the centre pixel + 1/2 in page units.
      const long long twice = 2LL * (pixel - offset) + 1;
      // Doubling keeps the half pixel of the centre in whole numbers. With the page 1024 wide from
      // column 171, column 172 gives 3 * 640 / 2048 = 0 and column 173 gives 5 * 640 / 2048 = 1.
      const long long scaled = twice * page;
      const long long whole = 2LL * extent;
      // Division rounds towards zero, so negative values are rounded down by hand. Column 170,
      // just left of that page, gives -640 / 2048, which must become -1 and not 0.
      return static_cast<int>(scaled >= 0 ? scaled / whole
                                          : -((-scaled + whole - 1) / whole));
    };
    std::vector<bool> reached_x(screen::kPageWidth, false);
    for (int x = 0; x < c.drawable.width; ++x) {
      const int want = expected(x, placement.x, placement.width, 640);
      // Window and drawable have the same size here, so a window point is exactly one drawable
      // pixel.
      const int got = page_point(x, 7, c.drawable, c.drawable, placement).x;
      ASSERT_EQ(got, want) << "drawable x " << x;
      if (got >= 0 && got < 640) reached_x[got] = true;
      const bool on_page =
          x >= placement.x && x < placement.x + placement.width;
      // This holds both ways: no pixel on a bar may read as part of the page, and no pixel of the
      // placed page may read as off it.
      ASSERT_EQ(got >= 0 && got < 640, on_page) << "drawable x " << x;
    }
    std::vector<bool> reached_y(screen::kPageHeight, false);
    for (int y = 0; y < c.drawable.height; ++y) {
      const int got = page_point(7, y, c.drawable, c.drawable, placement).y;
      ASSERT_EQ(got, expected(y, placement.y, placement.height, 480))
          << "drawable y " << y;
      if (got >= 0 && got < 480) reached_y[got] = true;
    }
    // Below scale 1 there are fewer drawable pixels than page pixels, so some must be missed: at
    // 160 by 120 only columns 2, 6, 10 and so on are hit. The height keeps the page's proportions,
    // so testing the width is enough.
    if (placement.width >= 640) {
      for (int i = 0; i < 640; ++i) ASSERT_TRUE(reached_x[i]) << "page x " << i;
      for (int i = 0; i < 480; ++i) ASSERT_TRUE(reached_y[i]) << "page y " << i;
    }
  }
}

TEST(PageFit, TheChoiceOfPlacementHoldsOnceMade) {
  // Until a choice is made, the flag passed in decides between the two placements.
  const ScalingChoice unchosen;
  EXPECT_EQ(unchosen.in_force(false), Scaling::Crisp);
  EXPECT_EQ(unchosen.in_force(true), Scaling::Fill);
  for (bool fills : {false, true}) {
    ScalingChoice choice;
    const Scaling before = choice.in_force(fills);
    // Toggling starts from what is in force for the given flag and turns the opposite into a fixed
    // choice. With the flag false, Crisp is in force, so Fill is chosen.
    choice.toggle(fills);
    EXPECT_NE(choice.in_force(fills), before);
    // Chosen: the window going to or from full screen changes nothing.
    EXPECT_EQ(choice.in_force(!fills), choice.in_force(fills));
    // The choice is now fixed, so the flag no longer matters and a second toggle leads back to the
    // first placement even with the flag reversed.
    choice.toggle(!fills);
    EXPECT_EQ(choice.in_force(fills), before);
  }
  EXPECT_EQ(ScalingChoice(Scaling::Crisp).in_force(true), Scaling::Crisp);
  EXPECT_EQ(ScalingChoice(Scaling::Fill).in_force(false), Scaling::Fill);
  EXPECT_EQ(parse_scaling("crisp"), Scaling::Crisp);
  EXPECT_EQ(parse_scaling("fill"), Scaling::Fill);
  // The words must match exactly: a capital letter, a trailing space or an empty word gives no
  // value, not a default.
  for (const char* word : {"", "Fill", "crisp ", "big"}) {
    EXPECT_FALSE(parse_scaling(word).has_value()) << word;
  }
}

TEST(PageFit, OpeningScaleLeavesRoomForTheFrame) {
  struct Case {
    Size usable;
    Size frame;
    int scale;
  };
  // The page at the chosen scale plus the frame must fit the usable area. Scale 2 needs 2 * 640 +
  // 16 = 1296 by 2 * 480 + 48 = 1008, so exactly that size gets 2, and one pixel less on either
  // side drops it to 1.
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
