// The flood fill against a plain 4-connected search, on random pages.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "screen/page.h"
#include "screen/primitives.h"
#include "tests/support/page_compare.h"
#include "tests/support/reference_fill.h"

namespace screen {
namespace {

using testing_support::reference_fill;

// Lines, boxes and circles in a few colours, sometimes speckled, so that
// regions have every shape: thin gaps, runs across word boundaries, pixels
// that already have the paint colour, borders touching the page's edges.
void random_drawing(Page& page, std::mt19937& rng) {
  clear_page(page, static_cast<int>(rng() % 4));
  const int shapes = static_cast<int>(rng() % 40);
  for (int i = 0; i < shapes; ++i) {
    const auto c = static_cast<int>(rng() % 4);
    const auto coordinate = [&](int extent) {
      return static_cast<float>(static_cast<int>(rng() % (extent + 60)) - 30);
    };
    switch (rng() % 4) {
      case 0:
        draw_line(page, coordinate(640), coordinate(480), coordinate(640),
                  coordinate(480), c, LineMode::Line, 0);
        break;
      case 1:
        draw_circle(page, coordinate(640), coordinate(480),
                    static_cast<float>(rng() % 200), c);
        break;
      case 2:
        draw_line(page, coordinate(640), coordinate(480), coordinate(640),
                  coordinate(480), c, LineMode::Box, 0);
        break;
      default:
        draw_line(page, coordinate(640), coordinate(480), coordinate(640),
                  coordinate(480), c, LineMode::FilledBox,
                  static_cast<int>(rng() % 4));
        break;
    }
  }
  if (rng() % 3 == 0) {
    for (int i = 0; i < 20000; ++i)
      page.pixels[rng() % page.pixels.size()] =
          static_cast<std::uint8_t>(rng() % 4);
  }
}

TEST(FillReference, PaintsExactlyThe4ConnectedRegionOnRandomPages) {
  std::mt19937 rng(20240601);
  auto page = std::make_unique<Page>();
  auto expected = std::make_unique<Page>();
  for (int trial = 0; trial < 150; ++trial) {
    random_drawing(*page, rng);
    *expected = *page;
    const int x = static_cast<int>(rng() % 640);
    const int y = static_cast<int>(rng() % 480);
    const auto paint = static_cast<std::uint8_t>(rng() % 4);
    const auto border = static_cast<std::uint8_t>(rng() % 4);
    paint_region(*page, static_cast<float>(x), static_cast<float>(y), paint,
                 border);
    reference_fill(*expected, x, y, paint, border);
    ASSERT_TRUE(testing_support::pages_match(*expected, *page))
        << "trial " << trial << ": fill from (" << x << ", " << y << ") paint "
        << int(paint) << " border " << int(border);
  }
}

}  // namespace
}  // namespace screen
