// The painter present after present: what a run of small paints leaves in
// the framebuffer is what one whole paint of the last page would.
#include "screen/page_painter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "screen/page_fit.h"
#include "screen/palette.h"
#include "tests/support/test_frame.h"

namespace screen {
namespace {

using testing_support::Frame;
using testing_support::palette_colours;

// A row of the page from x0 to x1 (exclusive) in one colour.
void draw_row(PagePixels& page, int y, int x0, int x1, std::uint8_t colour) {
  for (int x = x0; x < x1; ++x) page[y * kPageWidth + x] = colour;
}

// The first present shows the whole page; then, as after clicks on an
// edge, a one-row rectangle is drawn, changed, drawn again and erased,
// each shown by a small paint. After each, the framebuffer must equal a
// fresh painter's whole paint of that page: nothing of an earlier paint (a
// row scaled for it, the page it showed) may stand in for the new one.
TEST(PagePainter, SmallPaintsAfterAWholePaintLeaveTheLastPage) {
  const Size screens[] = {
      {1366, 768},   // 1.6, two page rows to most screen rows
      {1920, 1080},  // 2.25
      {1000, 751},   // an odd size
      {3840, 2160},  // 4.5
      {500, 400},    // below the page: many rows to a screen row
      {1280, 960},   // a whole multiple: crisp blocks
  };
  struct Step {
    const char* what;
    int y;
    int rows;
    int x0;
    int x1;
    std::uint8_t colour;
  };
  // Rows next to one another share screen rows when scaled.
  const Step steps[] = {
      {"a rectangle erased", 100, 1, 80, 180, 0},
      {"drawn", 130, 1, 80, 180, 11},
      {"its colour changed", 130, 1, 80, 180, 7},
      {"drawn longer", 130, 1, 60, 200, 7},
      {"the next row drawn", 131, 1, 60, 200, 12},
      {"both erased", 130, 2, 60, 200, 0},
  };
  const PixelColours colours = palette_colours();
  constexpr std::uint32_t kBars = 0xff000000u;
  for (const Size& size : screens) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    const PagePlacement placement = place_page(size, Scaling::Fill);
    auto page = std::make_unique<PagePixels>();
    // The first page: a figure on the background, and the rectangle the
    // first step erases.
    draw_row(*page, 100, 80, 180, 14);
    for (int y = 200; y < 260; ++y) draw_row(*page, y, 300, 340, 9);
    Frame frame(size.width, size.height);
    PagePainter painter;
    painter.paint(*page, true, colours, kBars, placement, frame.buffer());
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      for (int y = step.y; y < step.y + step.rows; ++y)
        draw_row(*page, y, step.x0, step.x1, step.colour);
      painter.paint(*page, false, colours, kBars, placement, frame.buffer());
      Frame whole(size.width, size.height);
      PagePainter fresh;
      fresh.paint(*page, true, colours, kBars, placement, whole.buffer());
      int differing = 0;
      int first_x = -1;
      int first_y = -1;
      for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
          if (frame.at(x, y) != whole.at(x, y)) {
            if (differing++ == 0) {
              first_x = x;
              first_y = y;
            }
          }
      ASSERT_EQ(differing, 0)
          << "pixels differing from a whole paint, the first at " << first_x
          << ", " << first_y;
    }
  }
}

}  // namespace
}  // namespace screen
