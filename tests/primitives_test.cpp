// The page primitives, checked by pixel predicates over whole pages.
#include "screen/primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen/font.h"
#include "screen/page.h"

namespace screen {
namespace {

using Predicate = std::function<bool(int x, int y)>;

// The page is built on the heap and handed to the caller, so a test may hold several at once.
// clear_page counts as a drawing call and bumps the page version, so read the version after this
// returns if you want to compare it.
std::unique_ptr<Page> blank_page(int colour = 0) {
  auto page = std::make_unique<Page>();
  clear_page(*page, colour);
  return page;
}

// Every pixel is `inside` where the predicate holds and `outside` elsewhere;
// on a mismatch, reports the count and the first position.
::testing::AssertionResult PageIs(const Page& page, const Predicate& pred,
                                  int inside, int outside) {
  int mismatches = 0;
  std::string first;
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      int want = pred(x, y) ? inside : outside;
      if (page.at(x, y) != want) {
        // The post-increment is zero just for the first mismatch in row order, so the message is
        // built once while later mismatches merely add to the count. A badly wrong page thus gives
        // one short report instead of one line per pixel.
        if (mismatches++ == 0) {
          first = "(" + std::to_string(x) + ", " + std::to_string(y) +
                  ") expected " + std::to_string(want) + " got " +
                  std::to_string(page.at(x, y));
        }
      }
    }
  }
  if (mismatches == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << mismatches << " pixels differ, first at " << first;
}

// Walks the whole pixel array, so a test can prove that nothing stray was drawn by comparing the
// total with the number of pixels it expects.
int count_colour(const Page& page, int colour) {
  int n = 0;
  for (auto p : page.pixels) n += p == colour;
  return n;
}

TEST(ToPixel, RoundsClampsAndRejectsNaN) {
  EXPECT_EQ(to_pixel(3.0f), 3);
  EXPECT_EQ(to_pixel(2.5f), 3);  // halves away from zero
  EXPECT_EQ(to_pixel(-2.5f), -3);
  EXPECT_EQ(to_pixel(2.49f), 2);
  // 1e30 and infinity do not fit an int, and C++ leaves such a conversion undefined, so the limit
  // has to be applied before the float is converted. NaN has no nearest pixel and gives an empty
  // result rather than a number.
  EXPECT_EQ(to_pixel(1e30f), kCoordinateLimit);
  EXPECT_EQ(to_pixel(-1e30f), -kCoordinateLimit);
  EXPECT_EQ(to_pixel(std::numeric_limits<float>::infinity()), kCoordinateLimit);
  EXPECT_EQ(to_pixel(std::nanf("")), std::nullopt);
}

// One line and the full set of pixels it may colour. The predicate is evaluated over the whole
// page, so it must itself bound the line at both ends, unless the page edge does that.
struct LineCase {
  const char* name;
  float x1, y1, x2, y2;
  Predicate expected;
};

TEST(DrawLine, LinesDrawExactlyTheirPixelsWithBothEnds) {
  // Diagonals are described by a sum or difference that stays constant. From (80, 180) to (30,
  // 230) x + y is 260 at both ends; from (1000, 800) to (500, 300) x - y is 200, so that line
  // enters at (639, 439). Clipping must keep such a line on its own diagonal: moving an off-page
  // end straight to the nearest page corner would change the slope.
  const std::vector<LineCase> cases = {
      {"horizontal", 10, 20, 30, 20,
       [](int x, int y) { return y == 20 && x >= 10 && x <= 30; }},
      {"horizontal reversed", 30, 20, 10, 20,
       [](int x, int y) { return y == 20 && x >= 10 && x <= 30; }},
      {"vertical", 5, 7, 5, 9,
       [](int x, int y) { return x == 5 && y >= 7 && y <= 9; }},
      {"single point", 100, 100, 100, 100,
       [](int x, int y) { return x == 100 && y == 100; }},
      {"45 degrees up-right", 80, 180, 30, 230,
       [](int x, int y) { return x + y == 260 && x >= 30 && x <= 80; }},
      {"45 degrees down-right", 0, 0, 9, 9,
       [](int x, int y) { return x == y && x <= 9; }},
      {"clipped at the left", -50, 10, 5, 10,
       [](int x, int y) { return y == 10 && x <= 5; }},
      {"entering from the right", 1000, 30, 600, 30,
       [](int x, int y) { return y == 30 && x >= 600; }},
      {"entering from the bottom", 70, 900, 70, 400,
       [](int x, int y) { return x == 70 && y >= 400; }},
      {"entering from the bottom right", 1000, 800, 500, 300,
       [](int x, int y) { return x - y == 200 && x >= 500; }},
      {"entering from the right along the last row", 700, 479, 630, 479,
       [](int x, int y) { return y == 479 && x >= 630; }},
      {"entirely right of the page", 760, 60, 760, 380,
       [](int, int) { return false; }},
      {"far off-page ends", -1e9f, 240, 1e9f, 240,
       [](int, int y) { return y == 240; }},
      {"far off-page diagonal", -100000, -100000, 100000, 100000,
       [](int x, int y) { return x == y; }},
      {"page corners", 639, 479, 639, 479,
       [](int x, int y) { return x == 639 && y == 479; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = blank_page();
    draw_line(*page, c.x1, c.y1, c.x2, c.y2, 9, LineMode::Line, 0);
    EXPECT_TRUE(PageIs(*page, c.expected, 9, 0));
  }
}

TEST(DrawLine, ShallowLineIsConnectedAndMonotonic) {
  auto page = blank_page();
  // The line runs 100 columns across and 33 rows down, so x is the long axis: one pixel per
  // column, with y staying or moving down by one between neighbours.
  draw_line(*page, 10, 10, 110, 43, 4, LineMode::Line, 0);
  int previous_y = 10;
  for (int x = 10; x <= 110; ++x) {
    std::vector<int> ys;
    for (int y = 0; y < kPageHeight; ++y)
      if (page->at(x, y) == 4) ys.push_back(y);
    // This has to be an ASSERT, because ys[0] is read next and an empty column would make that
    // access invalid.
    ASSERT_EQ(ys.size(), 1u) << "column " << x;
    EXPECT_GE(ys[0], previous_y);
    EXPECT_LE(ys[0] - previous_y, 1);
    previous_y = ys[0];
  }
  EXPECT_EQ(page->at(110, 43), 4);
  // Columns 10 to 110 with both ends make 101 pixels. As the loop has found one in each of them,
  // this total also rules out pixels to the left or right of the line.
  EXPECT_EQ(count_colour(*page, 4), 101);
}

TEST(DrawLine, BoxesInAnyCornerOrder) {
  struct BoxCase {
    float x1, y1, x2, y2;
  };
  // The four cases name the same rectangle by either diagonal and in either direction, so the
  // expected pixels below are the same for all of them.
  for (BoxCase c : {BoxCase{10, 20, 40, 60}, BoxCase{40, 60, 10, 20},
                    BoxCase{40, 20, 10, 60}, BoxCase{10, 60, 40, 20}}) {
    SCOPED_TRACE(::testing::Message()
                 << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    auto outline = blank_page();
    // The last argument, 3, is the fill colour. Box mode must ignore it, so the interior is still
    // expected to be 0.
    draw_line(*outline, c.x1, c.y1, c.x2, c.y2, 15, LineMode::Box, 3);
    EXPECT_TRUE(PageIs(
        *outline,
        [](int x, int y) {
          bool in = x >= 10 && x <= 40 && y >= 20 && y <= 60;
          bool edge = x == 10 || x == 40 || y == 20 || y == 60;
          return in && edge;
        },
        15, 0));
    auto filled = blank_page();
    // A filled box uses the fill colour for its edges too. The line colour 15 must not appear
    // anywhere.
    draw_line(*filled, c.x1, c.y1, c.x2, c.y2, 15, LineMode::FilledBox, 3);
    EXPECT_TRUE(PageIs(
        *filled,
        [](int x, int y) { return x >= 10 && x <= 40 && y >= 20 && y <= 60; },
        3, 0));
  }
}

TEST(DrawLine, FilledBoxClipsFarOffPageAndDegenerateBoxes) {
  auto page = blank_page();
  draw_line(*page, -1e7f, -1e7f, 1e7f, 1e7f, 0, LineMode::FilledBox, 6);
  EXPECT_EQ(count_colour(*page, 6), kPageWidth * kPageHeight);

  auto line_box = blank_page();
  // Both corners belong to the box, so equal corners give one pixel and not an empty box.
  draw_line(*line_box, 5, 5, 5, 5, 0, LineMode::FilledBox, 2);
  EXPECT_EQ(count_colour(*line_box, 2), 1);

  auto outside = blank_page();
  // The box starts at x = 700, beyond the last column, 639. Clamping its corners to the page
  // instead of clipping would leave a false strip along the right edge, in both modes.
  draw_line(*outside, 700, 10, 900, 50, 0, LineMode::FilledBox, 2);
  draw_line(*outside, 700, 10, 900, 50, 2, LineMode::Box, 2);
  EXPECT_EQ(count_colour(*outside, 2), 0);
}

TEST(Primitives, NaNDrawsNothingAndColoursWrap) {
  const float nan = std::nanf("");
  auto page = blank_page();
  // Each call puts the NaN in a different kind of argument: a start point, an end point, a radius,
  // a fill position and a scale factor. One bad value must cancel the whole call, so the page
  // stays entirely 0.
  draw_line(*page, nan, 0, 10, 10, 5, LineMode::Line, 0);
  draw_line(*page, 0, 0, 10, nan, 5, LineMode::FilledBox, 5);
  draw_circle(*page, 100, 100, nan, 5);
  paint_region(*page, nan, 3, 5, 9);
  draw_symbol(*page, "A", 10, 10, nan, 1, 5);
  EXPECT_EQ(count_colour(*page, 0), kPageWidth * kPageHeight);

  // Colour numbers wrap at 16, so 20 draws as 4. The line from a point to itself gives one pixel
  // to look at.
  draw_line(*page, 1, 1, 1, 1, 16 + 4, LineMode::Line, 0);
  EXPECT_EQ(page->at(1, 1), 4);
}

TEST(Primitives, EveryCallBumpsThePageVersion) {
  auto page = blank_page();
  // Read after blank_page, whose own clear has already bumped the version. The five calls below
  // must then add exactly five: one per call, however many pixels or glyphs each draws.
  auto v = page->version;
  draw_line(*page, 1, 1, 2, 2, 1, LineMode::Line, 0);
  draw_circle(*page, 5, 5, 2, 1);
  paint_region(*page, 100, 100, 2, 1);
  draw_symbol(*page, "A", 0, 0, 1, 1, 1);
  clear_page(*page, 0);
  EXPECT_EQ(page->version, v + 5);
}

TEST(DrawCircle, OutlineIsClosedSymmetricAndAtTheRadius) {
  for (int r : {1, 5, 20, 105, 150}) {
    SCOPED_TRACE(r);
    auto page = blank_page();
    draw_circle(*page, 320, 240, static_cast<float>(r), 13);
    for (int y = 0; y < kPageHeight; ++y) {
      for (int x = 0; x < kPageWidth; ++x) {
        if (page->at(x, y) != 13) continue;
        double d = std::hypot(x - 320, y - 240);
        EXPECT_LT(std::abs(d - r), 0.75) << x << "," << y;
        // The mirrored positions stay on the page because the largest radius is 150, which keeps
        // the outline within columns 170 to 470 and rows 90 to 390. A larger radius, or another
        // centre, needs these bounds checked again.
        EXPECT_EQ(page->at(640 - x, y), 13);  // mirror about x = 320
        EXPECT_EQ(page->at(x, 480 - y), 13);  // mirror about y = 240
        EXPECT_EQ(page->at(320 + (y - 240), 240 + (x - 320)), 13);  // diagonal
      }
    }
    EXPECT_EQ(page->at(320 + r, 240), 13);
    EXPECT_EQ(page->at(320, 240 - r), 13);
    // A 4-connected fill from the centre stays inside the outline.
    paint_region(*page, 320, 240, 2, 13);
    // The outside of the circle is one connected area, so a fill escaping through a gap anywhere
    // in the outline would also reach this corner.
    EXPECT_EQ(page->at(0, 0), 0);
    EXPECT_EQ(page->at(320 + r + 1, 240), 0);
    EXPECT_EQ(page->at(320, 240), 2);
  }
}

TEST(DrawCircle, DegenerateAndOffPageCircles) {
  auto zero = blank_page();
  draw_circle(*zero, 10, 10, 0, 7);
  EXPECT_EQ(count_colour(*zero, 7), 1);
  EXPECT_EQ(zero->at(10, 10), 7);

  auto negative = blank_page();
  draw_circle(*negative, 10, 10, -3, 7);
  EXPECT_EQ(count_colour(*negative, 7), 0);

  // A huge circle around a far centre crosses the page as a near-straight
  // arc; it must draw without trouble and stay one pixel thick per column.
  auto far = blank_page();
  // The top of this circle is at y = 100000 - 99760 = 240. At the page sides, 320 columns away,
  // the arc has dropped by only about 320² / (2 · 99760) = 0.51 pixels, so it crosses the whole
  // page near row 240.
  draw_circle(*far, 320, 100000, 100000 - 240, 7);
  for (int x = 0; x < kPageWidth; x += 37) {
    int n = 0;
    for (int y = 0; y < kPageHeight; ++y) n += far->at(x, y) == 7;
    EXPECT_GE(n, 1) << x;
    EXPECT_LE(n, 2) << x;
  }
}

TEST(PaintRegion, FillsUpToTheBorderOverOtherColours) {
  auto page = blank_page();
  draw_line(*page, 100, 100, 200, 180, 9, LineMode::Box, 0);
  // Other colours inside the box, including the paint colour itself, must
  // not stop the fill.
  draw_line(*page, 120, 110, 180, 110, 5, LineMode::Line, 0);
  // These two lines reach from border to border and cut the inside into four parts, in the paint
  // colour itself. A fill that took colour 3 as already done would stay in the lower left part,
  // where it starts.
  draw_line(*page, 150, 101, 150, 179, 3, LineMode::Line, 0);
  draw_line(*page, 101, 140, 199, 140, 3, LineMode::Line, 0);
  paint_region(*page, 110, 170, 3, 9);
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      bool inside = x > 100 && x < 200 && y > 100 && y < 180;
      bool border = (x == 100 || x == 200) && y >= 100 && y <= 180;
      border |= (y == 100 || y == 180) && x >= 100 && x <= 200;
      int want = inside ? 3 : border ? 9 : 0;
      // ASSERT stops at the first wrong pixel; EXPECT could print a message for each pixel of the
      // page.
      ASSERT_EQ(page->at(x, y), want) << x << "," << y;
    }
  }
}

TEST(PaintRegion, RefillingIsANoOpAndFillsNeverCrossTheBorder) {
  auto page = blank_page();
  draw_circle(*page, 300, 200, 80, 13);
  // The chord ends on the circle, at 300 - 80 and 300 + 80, so neither half is open to the other.
  draw_line(*page, 220, 200, 380, 200, 13, LineMode::Line, 0);  // two halves
  paint_region(*page, 300, 150, 4, 13);
  auto once = *page;
  // The half is now full of the paint colour, which does not stop a fill. The second call must
  // still come to an end and leave the same pixels.
  paint_region(*page, 300, 150, 4, 13);
  EXPECT_EQ(page->pixels, once.pixels);
  EXPECT_EQ(page->at(300, 250), 0);  // the other half
  EXPECT_EQ(page->at(300, 100), 0);  // outside, just beyond the top
  EXPECT_EQ(page->at(300, 121), 4);
}

TEST(PaintRegion, WholePageAndStartsOnBorderOrOffPage) {
  auto page = blank_page(8);
  // Border colour 9 is nowhere on the page, so the page edges alone have to stop the fill.
  paint_region(*page, 0, 0, 2, 9);
  EXPECT_EQ(count_colour(*page, 2), kPageWidth * kPageHeight);

  auto on_border = blank_page();
  draw_circle(*on_border, 100, 100, 20, 13);
  auto before = *on_border;
  // The circle's top is at 100 - 20 = 80. Paint and border are both 13 on a page that is otherwise
  // 0, so a fill that started by mistake would show in the comparison below.
  paint_region(*on_border, 100, 80, 13, 13);  // on the circle itself
  paint_region(*on_border, -5, 10, 13, 13);   // off the page
  paint_region(*on_border, 10, 1e9f, 13, 13);
  EXPECT_EQ(on_border->pixels, before.pixels);
}

TEST(PaintRegion, MazeOfManySpansFillsCompletely) {
  // A comb: many vertical walls with alternating gaps makes the fill turn
  // back and forth through every span.
  auto page = blank_page();
  for (int x = 10; x < 630; x += 4) {
    // x / 4 goes up by one per wall, so the walls alternate: even ones leave rows 471 to 479 open
    // at the bottom, odd ones rows 0 to 8 at the top. The fill has to run down one three-column
    // corridor and up the next.
    if ((x / 4) % 2 == 0) {
      draw_line(*page, x, 0, x, 470, 9, LineMode::Line, 0);
    } else {
      draw_line(*page, x, 9, x, 479, 9, LineMode::Line, 0);
    }
  }
  paint_region(*page, 0, 0, 6, 9);
  // Walls are 9 and filled pixels 6, so any 0 left over is a corridor the fill missed.
  EXPECT_EQ(count_colour(*page, 0), 0);
}

TEST(DrawSymbol, DrawsGlyphPixelsOnlyScaledByTheFactors) {
  const std::uint8_t* a = font::single_byte_glyph('A');
  ASSERT_NE(a, nullptr);
  auto page = blank_page(4);
  // Factors 3 and 2 turn the 8 by 16 cell into 24 by 32 pixels. The page is colour 4 beforehand,
  // which shows that the unset pixels of the cell are left alone and not painted as background.
  draw_symbol(*page, "A", 100, 50, 3, 2, 11);
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      bool in_cell = x >= 100 && x < 100 + 24 && y >= 50 && y < 50 + 32;
      bool glyph = false;
      if (in_cell) {
        // Maps a page pixel back to its glyph bit; the top bit of a row is its leftmost pixel. For
        // example (104, 53) gives column 1 and row 1, tested with mask 0x40.
        int col = (x - 100) / 3, row = (y - 50) / 2;
        glyph = a[row] & (0x80 >> col);
      }
      ASSERT_EQ(page->at(x, y), glyph ? 11 : 4) << x << "," << y;
    }
  }
}

TEST(DrawSymbol, AdvancesByCellWidthsAndClips) {
  // "A" then a double-byte character: the second starts 8·h further on.
  const std::string text = "A\x90\xd8";  // A切
  const std::uint16_t* cut = font::double_byte_glyph(0x90, 0xd8);
  ASSERT_NE(cut, nullptr);
  auto page = blank_page();
  draw_symbol(*page, text, 10, 10, 2, 1, 7);
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) {
      bool on = cut[row] & (0x8000 >> col);
      // "A" takes 8 · 2 = 16 pixels, so the second character starts at 10 + 16 = 26, and each of
      // its columns is two pixels wide. The left one of the two is checked.
      EXPECT_EQ(page->at(10 + 16 + 2 * col, 10 + row), on ? 7 : 0);
    }
  }
  // Partly off the page at every side: no crash, only on-page pixels.
  auto clipped = blank_page();
  draw_symbol(*clipped, text, -20, -7, 5, 8, 7);
  draw_symbol(*clipped, text, 630, 470, 5, 8, 7);
  // At a factor of 1e9 a cell would be 8e9 pixels wide, more than a 32-bit int holds, so sizes and
  // positions must be limited before they are multiplied or added.
  draw_symbol(*clipped, text, 1e9f, 1e9f, 1e9f, 1e9f, 7);
  EXPECT_GT(count_colour(*clipped, 7), 0);
}

TEST(DrawSymbol, MalformedShiftJisNeverReadsPastTheText) {
  const std::uint16_t* replacement = font::replacement_glyph();
  ASSERT_NE(replacement, nullptr);
  // A lone lead byte at the end: the replacement glyph, nothing read beyond.
  // The view ends after the lead byte; the buffer goes on with a valid
  // trail byte, which must not be read.
  const std::string buffer = "\x90\xd8\x90\xd8";  // 切 then a dangling lead
  auto lone = blank_page();
  // The three bytes are one whole character in columns 0 to 15 and a lone lead byte, whose
  // replacement glyph is therefore expected from column 16.
  draw_symbol(*lone, std::string_view(buffer.data(), 3), 0, 0, 1, 1, 7);
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 16; ++col)
      EXPECT_EQ(lone->at(16 + col, row),
                (replacement[row] & (0x8000 >> col)) ? 7 : 0);
  // An invalid trail byte: replacement for the lead, then the byte itself
  // is drawn as a character of its own.
  auto bad_trail = blank_page();
  // The literal is split because a hex escape takes in all hex digits that follow: "\x901" would
  // be read as one number. The replacement fills columns 0 to 15, and "1" must follow at 16
  // instead of being swallowed as a trail byte.
  draw_symbol(*bad_trail,
              "\x90"
              "1",
              0, 0, 1, 1, 7);
  const std::uint8_t* a = font::single_byte_glyph('1');
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 8; ++col)
      EXPECT_EQ(bad_trail->at(16 + col, row), (a[row] & (0x80 >> col)) ? 7 : 0);
  // Factors below 1 draw nothing.
  auto tiny = blank_page();
  draw_symbol(*tiny, "A", 0, 0, 0.4f, 1, 7);
  draw_symbol(*tiny, "A", 0, 0, 1, -2, 7);
  EXPECT_EQ(count_colour(*tiny, 7), 0);
}

}  // namespace
}  // namespace screen

namespace screen {
namespace {

TEST(SymbolWidth, CountsTheCellsDrawSymbolAdvancesOver) {
  struct Case {
    std::string_view sjis;
    int width;
  };
  // Widths are in unscaled pixels: 8 for a single-byte character, 16 for a double-byte one or a
  // replacement. "No." and one double-byte character give 3 · 8 + 16 = 40; a stray lead byte and a
  // blank give 16 + 8 = 24.
  const Case cases[] = {
      {"", 0},
      {"OK", 16},
      {"\x88\xe1\x82\xa2\x82\xdc\x82\xb7", 64},  // 違います
      {"No.\x82\xcc", 40},                       // No.の
      {"\x88", 16},                              // a lead byte at the end
      {"\x88\x20", 24},  // a lead byte without a trail byte, then a blank
  };
  for (const Case& c : cases) {
    EXPECT_EQ(symbol_width(c.sjis), c.width) << c.width;
    // Nothing is drawn beyond the cells, at any factor.
    for (int factor : {1, 3}) {
      auto page = std::make_unique<Page>();
      // The text starts at column 10, so its cells end just before 10 + factor · width. "OK" at
      // factor 3 covers columns 10 to 57, and the check begins at 58.
      draw_symbol(*page, c.sjis, 10, 10, factor, 1, 5);
      for (int y = 0; y < kPageHeight; ++y)
        for (int x = 10 + factor * c.width; x < kPageWidth; ++x)
          ASSERT_NE(page->at(x, y), 5) << c.width << " at factor " << factor;
    }
  }
}

}  // namespace
}  // namespace screen
