// Keeping a rectangle of the page and putting it back.
#include "screen/page_area.h"

#include <gtest/gtest.h>

#include <memory>

#include "screen/primitives.h"

namespace {

std::unique_ptr<screen::Page> striped() {
  auto page = std::make_unique<screen::Page>();
  for (std::size_t i = 0; i < page->pixels.size(); ++i)
    page->pixels[i] = static_cast<std::uint8_t>((i / 7 + i / 641) % 16);
  return page;
}

TEST(PageArea, PutsBackExactlyWhatWasDrawnOver) {
  struct Case {
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {10, 20, 30, 40},      // inside the page
      {30, 40, 10, 20},      // corners in the other order
      {-15, -5, 20, 12},     // over the top left corner
      {600, 450, 700, 520},  // over the bottom right corner
      {0, 0, 639, 479},      // the whole page
      {5, 5, 5, 5},          // one pixel
  };
  for (const Case& c : cases) {
    auto page = striped();
    const auto before = page->pixels;
    const screen::PageArea area =
        screen::save_area(*page, c.left, c.top, c.right, c.bottom);
    screen::draw_line(*page, c.left, c.top, c.right, c.bottom, 0,
                      screen::LineMode::FilledBox, 9);
    const std::uint64_t version = page->version;
    screen::restore_area(*page, area);
    EXPECT_EQ(page->pixels, before) << c.left << ", " << c.top;
    EXPECT_GT(page->version, version);
  }
}

TEST(PageArea, AnAreaOffThePageHoldsNothing) {
  auto page = striped();
  const auto before = page->pixels;
  const screen::PageArea area = screen::save_area(*page, -50, -50, -1, -1);
  EXPECT_TRUE(area.pixels.empty());
  screen::restore_area(*page, area);
  EXPECT_EQ(page->pixels, before);
}

}  // namespace
