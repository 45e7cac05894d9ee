// Sharp scaling and area averaging, against the area average worked out
// directly, and the sharpness and visibility it promises.
#include "screen/sharp_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "screen/page_fit.h"
#include "screen/palette.h"
#include "tests/support/test_frame.h"

namespace screen {
namespace {

using testing_support::kUntouched;
using testing_support::palette_colours;

using testing_support::Frame;

// Thin lines, single pixels, runs and noise: every kind of edge.
std::unique_ptr<PagePixels> busy_page() {
  auto page = std::make_unique<PagePixels>();
  unsigned noise = 12345;
  for (int y = 0; y < kPageHeight; ++y)
    for (int x = 0; x < kPageWidth; ++x) {
      int colour = (x / 7 + y / 5) % 16;
      if (x % 13 == 0 || y % 11 == 0) colour = 15;
      if (y > 300) {
        noise = noise * 1103515245 + 12345;
        colour = (noise >> 16) % 16;
      }
      (*page)[y * kPageWidth + x] = static_cast<std::uint8_t>(colour);
    }
  return page;
}

// How much of output pixel j (of `out` across `page` page pixels) page
// pixel i covers, as a fraction of the output pixel.
double coverage(int j, int i, int out, int page) {
  const double s = static_cast<double>(out) / page;
  const double left = std::max(j / s, static_cast<double>(i));
  const double right = std::min((j + 1) / s, static_cast<double>(i + 1));
  return std::max(0.0, right - left) * s;
}

// Byte k of the area average of the page under framebuffer pixel (fx, fy).
double reference_byte(const PagePixels& page, const PixelColours& colours,
                      const PagePlacement& placement, int fx, int fy, int k) {
  const int j = fx - placement.x;
  const int m = fy - placement.y;
  const double s_x = static_cast<double>(placement.width) / kPageWidth;
  const double s_y = static_cast<double>(placement.height) / kPageHeight;
  double sum = 0;
  const int i0 = static_cast<int>(j / s_x);
  const int r0 = static_cast<int>(m / s_y);
  for (int r = r0; r < kPageHeight && r < (m + 1) / s_y; ++r)
    for (int i = i0; i < kPageWidth && i < (j + 1) / s_x; ++i) {
      const double area = coverage(j, i, placement.width, kPageWidth) *
                          coverage(m, r, placement.height, kPageHeight);
      sum += area * ((colours[page[r * kPageWidth + i]] >> (8 * k)) & 255);
    }
  return sum;
}

// Fill placements of the screens schools have, high density included, and
// smaller windows.
const Size kDrawables[] = {
    {1366, 768},   // → 1024 × 768, 1.6
    {1920, 1080},  // → 1440 × 1080, 2.25
    {1920, 954},   // 1536 × 763 CSS pixels at 125 %: → 1272 × 954
    {2048, 1536},  // 1024 × 768 at 200 %: 3.2
    {1000, 751},   // an odd size
    {500, 400},    // → 500 × 375, below the page
    {160, 120},    // the smallest window
};

TEST(SharpScale, IsTheAreaAverageOfThePage) {
  const auto page = busy_page();
  const PixelColours colours = palette_colours();
  for (const Size& size : kDrawables) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    Frame frame(size.width, size.height);
    const PagePlacement placement = place_page(size, Scaling::Fill);
    ASSERT_EQ(placement.whole_scale, 0);
    draw_page(*page, {0, 0, kPageWidth, kPageHeight}, colours, placement,
              frame.buffer());
    double worst = 0;
    // Every pixel where it is cheap; a sample of the largest.
    const int step = size.width * size.height > 1'000'000 ? 3 : 1;
    for (int fy = 0; fy < frame.height; fy += step)
      for (int fx = 0; fx < frame.width; fx += step) {
        const bool on_page = fx >= placement.x && fy >= placement.y &&
                             fx < placement.x + placement.width &&
                             fy < placement.y + placement.height;
        if (!on_page) {
          ASSERT_EQ(frame.at(fx, fy), kUntouched) << fx << ", " << fy;
          continue;
        }
        for (int k = 0; k < 4; ++k) {
          const double want =
              reference_byte(*page, colours, placement, fx, fy, k);
          const double got = (frame.at(fx, fy) >> (8 * k)) & 255;
          worst = std::max(worst, std::abs(got - want));
        }
      }
    // Weights are in 1/256: a byte can be off by little more than one.
    EXPECT_LE(worst, 2.0);
  }
}

// Where a screen pixel lies inside one page pixel it shows exactly that
// colour; only the screen pixel an edge runs through is blended.
TEST(SharpScale, OnlyTheOneScreenPixelOnAnEdgeIsBlended) {
  const auto page = busy_page();
  const PixelColours colours = palette_colours();
  for (const Size& size : kDrawables) {
    const PagePlacement placement = place_page(size, Scaling::Fill);
    if (placement.width < kPageWidth) continue;  // averaged, not sharp
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    Frame frame(size.width, size.height);
    draw_page(*page, {0, 0, kPageWidth, kPageHeight}, colours, placement,
              frame.buffer());
    const double s_x = static_cast<double>(placement.width) / kPageWidth;
    const double s_y = static_cast<double>(placement.height) / kPageHeight;
    for (int m = 0; m < placement.height; ++m)
      for (int j = 0; j < placement.width; ++j) {
        const int i = static_cast<int>(j / s_x);
        const int r = static_cast<int>(m / s_y);
        const bool inside_x = (j + 1) / s_x <= i + 1 + 1e-9;
        const bool inside_y = (m + 1) / s_y <= r + 1 + 1e-9;
        const std::uint32_t got = frame.at(placement.x + j, placement.y + m);
        // A screen pixel spans at most two page pixels each way (the
        // scale is at least 1), so the others straddle exactly one edge.
        if (inside_x && inside_y) {
          ASSERT_EQ(got, colours[(*page)[r * kPageWidth + i]])
              << "screen pixel " << j << ", " << m << " inside page pixel " << i
              << ", " << r;
        }
      }
  }
}

TEST(SharpScale, EveryPagePixelCoversTheSameAreaToWithinOneScreenPixel) {
  for (int extent : {160, 500, 640, 768, 954, 1024, 1080, 1272, 1440, 2048}) {
    SCOPED_TRACE(extent);
    const AxisTaps taps = axis_taps(extent, kPageWidth);
    std::vector<int> share(kPageWidth, 0);
    for (int j = 0; j < taps.size(); ++j) {
      int total = 0;
      for (int t = 0; t < taps.count[j]; ++t) {
        share[taps.first[j] + t] += taps.weights_of(j)[t];
        total += taps.weights_of(j)[t];
      }
      ASSERT_EQ(total, 256) << "output pixel " << j;
      if (extent >= kPageWidth) {
        ASSERT_LE(taps.count[j], 2);
      }
    }
    const double scale = static_cast<double>(extent) / kPageWidth;
    for (int i = 0; i < kPageWidth; ++i) {
      EXPECT_NEAR(share[i] / 256.0, scale, 1.0) << "page pixel " << i;
    }
  }
}

// At every size from one pixel up, along either axis of the page, every
// output pixel's weights add up to exactly 256 over page pixels that exist,
// and every page pixel gets its share to within one output pixel. (Far
// below the page's size hundreds of page pixels fall on one output pixel.)
TEST(SharpScale, EveryOutputPixelsWeightsAddUpAtEverySize) {
  for (const int page : {kPageWidth, kPageHeight}) {
    for (int extent = 1; extent <= 2000; ++extent) {
      const AxisTaps taps = axis_taps(extent, page);
      ASSERT_EQ(taps.size(), extent);
      std::vector<int> share(page, 0);
      for (int j = 0; j < extent; ++j) {
        const int count = taps.count[j];
        ASSERT_GE(count, 1) << extent << " of " << page << ", pixel " << j;
        ASSERT_LE(count, taps.count_max);
        ASSERT_GE(taps.first[j], 0);
        ASSERT_LE(taps.first[j] + count, page);
        int total = 0;
        for (int t = 0; t < count; ++t) {
          total += taps.weights_of(j)[t];
          share[taps.first[j] + t] += taps.weights_of(j)[t];
        }
        ASSERT_EQ(total, 256) << extent << " of " << page << ", pixel " << j;
      }
      for (int i = 0; i < page; ++i) {
        ASSERT_NEAR(share[i], 256.0 * extent / page, 256.0)
            << extent << " of " << page << ", page pixel " << i;
      }
    }
  }
}

// 640 page pixels on 1024: output pixel j covers [0.625 j, 0.625 (j + 1))
// of the page, eight outputs to five page pixels. A weight is the share
// of 256 the page pixel covers, rounded to the nearest: 0.6 of 256 is
// 153.6, so 154, not 153.
TEST(SharpScale, TheTapsOf640On1024AreTheRoundedShares) {
  struct Tap {
    int first;
    std::vector<int> weights;
  };
  const Tap period[] = {
      {0, {256}},       // [0, 0.625)
      {0, {154, 102}},  // 0.375 of pixel 0 (153.6), 0.25 of pixel 1 (102.4)
      {1, {256}},       //
      {1, {51, 205}},   // 0.125 of pixel 1 (51.2), 0.5 of pixel 2 (204.8)
      {2, {205, 51}},   // 0.5 of pixel 2, 0.125 of pixel 3
      {3, {256}},       //
      {3, {102, 154}},  // 0.25 of pixel 3, 0.375 of pixel 4
      {4, {256}},       //
  };
  const AxisTaps taps = axis_taps(1024, kPageWidth);
  ASSERT_EQ(taps.size(), 1024);
  for (int j = 0; j < taps.size(); ++j) {
    const Tap& want = period[j % 8];
    ASSERT_EQ(taps.first[j], want.first + 5 * (j / 8)) << "output pixel " << j;
    const std::vector<int> got(taps.weights_of(j),
                               taps.weights_of(j) + taps.count[j]);
    ASSERT_EQ(got, want.weights) << "output pixel " << j;
  }
}

// The page scaled the plain way, straight from the taps: each page row
// along the row, then the rows down, every byte rounded as the scaler
// rounds it: (sum of weight x byte + 128) / 256.
std::vector<std::uint32_t> scaled_by_taps(const PagePixels& page,
                                          const PixelColours& colours,
                                          const PagePlacement& placement) {
  const AxisTaps across = axis_taps(placement.width, kPageWidth);
  const AxisTaps down = axis_taps(placement.height, kPageHeight);
  const auto blend = [](const std::vector<std::uint32_t>& values,
                        const std::uint16_t* weights) {
    std::uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
      std::uint32_t sum = 128;
      for (std::size_t t = 0; t < values.size(); ++t)
        sum += weights[t] * ((values[t] >> (8 * k)) & 255);
      out |= (sum >> 8) << (8 * k);
    }
    return out;
  };
  std::vector<std::uint32_t> rows(static_cast<std::size_t>(kPageHeight) *
                                  placement.width);
  std::vector<std::uint32_t> values;
  for (int r = 0; r < kPageHeight; ++r)
    for (int j = 0; j < placement.width; ++j) {
      values.clear();
      for (int t = 0; t < across.count[j]; ++t)
        values.push_back(colours[page[r * kPageWidth + across.first[j] + t]]);
      rows[r * placement.width + j] = blend(values, across.weights_of(j));
    }
  std::vector<std::uint32_t> out(static_cast<std::size_t>(placement.height) *
                                 placement.width);
  for (int m = 0; m < placement.height; ++m)
    for (int j = 0; j < placement.width; ++j) {
      values.clear();
      for (int t = 0; t < down.count[m]; ++t)
        values.push_back(rows[(down.first[m] + t) * placement.width + j]);
      out[static_cast<std::size_t>(m) * placement.width + j] =
          blend(values, down.weights_of(m));
    }
  return out;
}

// The scaler's fast paths (patterns of columns, pairs of colours, two rows
// mixed at once) give exactly the bytes of the plain way, at the scales of
// laptops to 5K screens: 1.6, 2.25, 3, 3.8, 4.17, 4.5, 5.33 and 6.
TEST(SharpScale, FastPathsGiveTheBytesOfThePlainWay) {
  const Size screens[] = {{1366, 768},  {1920, 1080}, {2560, 1440},
                          {2736, 1824}, {3000, 2000}, {3840, 2160},
                          {4096, 2560}, {5120, 2880}};
  const auto page = busy_page();
  const PixelColours colours = palette_colours();
  for (const Size& size : screens) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    const PagePlacement placement = place_page(size, Scaling::Fill);
    Frame frame(size.width, size.height);
    draw_page(*page, {0, 0, kPageWidth, kPageHeight}, colours, placement,
              frame.buffer());
    const std::vector<std::uint32_t> want =
        scaled_by_taps(*page, colours, placement);
    int differing = 0;
    for (int m = 0; m < placement.height; ++m)
      for (int j = 0; j < placement.width; ++j) {
        const std::uint32_t got = frame.at(placement.x + j, placement.y + m);
        const std::uint32_t expected =
            want[static_cast<std::size_t>(m) * placement.width + j];
        if (got != expected && differing++ == 0) {
          ADD_FAILURE() << "first difference at " << j << ", " << m << ": "
                        << std::hex << got << " for " << expected;
        }
      }
    EXPECT_EQ(differing, 0);
  }
}

// Below the page's size a one-pixel line fades but never drops out: on
// black, every white line still brightens the screen where it runs.
TEST(SharpScale, NoOnePixelLineVanishesBelowThePagesSize) {
  const PixelColours colours = palette_colours();
  for (const Size& size : {Size{500, 375}, Size{320, 240}, Size{160, 120}}) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    const PagePlacement placement = place_page(size, Scaling::Fill);
    for (int offset = 0; offset < 2; ++offset) {  // lines on either phase
      auto page = std::make_unique<PagePixels>();
      // Lines two pixels apart would merge below half size; four apart
      // stay lines at any size here.
      for (int y = offset; y < kPageHeight; y += 4)
        for (int x = 0; x < kPageWidth; ++x) (*page)[y * kPageWidth + x] = 15;
      Frame frame(size.width, size.height);
      draw_page(*page, {0, 0, kPageWidth, kPageHeight}, colours, placement,
                frame.buffer());
      const double s = static_cast<double>(placement.height) / kPageHeight;
      for (int y = offset; y < kPageHeight; y += 4) {
        const int screen_row = static_cast<int>((y + 0.5) * s);
        const int green = (frame.at(size.width / 2, screen_row) >> 8) & 255;
        // At least the share of the screen pixel the line covers.
        EXPECT_GE(green, static_cast<int>(255 * std::min(1.0, s) / 2))
            << "line " << y << " on screen row " << screen_row;
      }
    }
  }
}

// A changed rectangle drawn alone leaves the framebuffer exactly as drawing
// the whole changed page would, and writes nothing outside what it returns.
TEST(SharpScale, AChangedRectangleDrawsWhatTheWholePageWould) {
  const PixelColours colours = palette_colours();
  const PixelRect rects[] = {{0, 0, 1, 1},     {639, 479, 1, 1},
                             {101, 33, 7, 5},  {80, 129, 101, 3},
                             {0, 100, 640, 3}, {333, 0, 1, 480}};
  for (const Size& size : kDrawables) {
    const PagePlacement placement = place_page(size, Scaling::Fill);
    for (const PixelRect& rect : rects) {
      SCOPED_TRACE(::testing::Message()
                   << size.width << "x" << size.height << " rect " << rect.x
                   << "," << rect.y << " " << rect.width << "x" << rect.height);
      const auto before = busy_page();
      auto after = std::make_unique<PagePixels>(*before);
      for (int y = rect.y; y < rect.y + rect.height; ++y)
        for (int x = rect.x; x < rect.x + rect.width; ++x)
          (*after)[y * kPageWidth + x] ^= 9;
      Frame partial(size.width, size.height);
      draw_page(*before, {0, 0, kPageWidth, kPageHeight}, colours, placement,
                partial.buffer());
      const std::vector<std::uint32_t> old = partial.pixels;
      const PixelRect sent =
          draw_page(*after, rect, colours, placement, partial.buffer());
      Frame whole(size.width, size.height);
      draw_page(*after, {0, 0, kPageWidth, kPageHeight}, colours, placement,
                whole.buffer());
      for (int fy = 0; fy < size.height; ++fy)
        for (int fx = 0; fx < size.width; ++fx) {
          const bool in_sent = fx >= sent.x && fy >= sent.y &&
                               fx < sent.x + sent.width &&
                               fy < sent.y + sent.height;
          ASSERT_EQ(partial.at(fx, fy), whole.at(fx, fy)) << fx << ", " << fy;
          if (!in_sent) {
            ASSERT_EQ(partial.at(fx, fy), old[fy * size.width + fx])
                << "written outside the rectangle sent: " << fx << ", " << fy;
          }
        }
    }
  }
}

TEST(SharpScale, AWholeMultipleIsExactlyTheCrispBlocks) {
  const auto page = busy_page();
  const PixelColours colours = palette_colours();
  for (const Size& size : {Size{1280, 1000}, Size{1920, 1440}}) {
    const PagePlacement fill = place_page(size, Scaling::Fill);
    const PagePlacement crisp = place_page(size, Scaling::Crisp);
    ASSERT_GT(fill.whole_scale, 0);
    Frame a(size.width, size.height), b(size.width, size.height);
    draw_page(*page, {0, 0, kPageWidth, kPageHeight}, colours, fill,
              a.buffer());
    draw_page(*page, {0, 0, kPageWidth, kPageHeight}, colours, crisp,
              b.buffer());
    EXPECT_EQ(a.pixels, b.pixels);
  }
}

}  // namespace
}  // namespace screen
