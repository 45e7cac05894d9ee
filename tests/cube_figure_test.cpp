// The cube figure: its extent, the pixels its later steps leave, the painted
// base face, the legend, and redrawing it over itself.
#include <gtest/gtest.h>

#include <algorithm>

#include "figures/texts.h"
#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "screen/primitives.h"
#include "screen/screen.h"
#include "tests/support/page_compare.h"

namespace {

using testing_support::box_is;
using testing_support::pages_match;

constexpr int kX = 80;
constexpr int kY = 80;

// The legend's text cells: 切る at (25, 73), two 16 × 16 characters.
bool in_legend_text(int x, int y) {
  // Two cells of 16 pixels from x = 25 end at 25 + 32 - 1 = 56, and one cell from y = 73 ends at
  // 88.
  return x >= 25 && x <= 56 && y >= 73 && y <= 88;
}
bool in_legend_box(int x, int y) {
  return x >= 0 && x <= 20 && y >= 79 && y <= 81;
}

class CubeFigure : public ::testing::Test {
 protected:
  // Each test starts with the figure already drawn once at the home origin; tests that need other
  // settings call StartUp again and redraw.
  void SetUp() override {
    program.StartUp();
    DrawAt(kX, kY);
  }
  void DrawAt(float x, float y) {
    program.X = x;
    program.Y = y;
    program.DrawCube();
  }
  int pixel(int x, int y) const { return screen.page().at(x, y); }

  screen::HeadlessBackend backend;
  screen::Screen screen{backend};
  game::Program program{screen};
};

TEST_F(CubeFigure, LiesWithinItsBoundsBesideTheLegend) {
  // The limits start inside out, so the first pixel found replaces all four. The legend must be
  // skipped because it reaches further left and higher than the figure and would set left to 0 and
  // top to 73.
  int left = 640, right = -1, top = 480, bottom = -1;
  for (int y = 50; y < screen::kPageHeight; ++y) {
    for (int x = 0; x < screen::kPageWidth; ++x) {
      if (pixel(x, y) == 0 || in_legend_box(x, y) || in_legend_text(x, y))
        continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Relative to the origin (80, 80) the figure spans X-51 to X+101 and Y-1 to Y+151: the outermost
  // lines are one pixel wider than their centres.
  EXPECT_EQ(left, 29);
  EXPECT_EQ(right, 181);
  EXPECT_EQ(top, 79);
  EXPECT_EQ(bottom, 231);
}

TEST_F(CubeFigure, LegendIsACutColourBoxBesideTheWordCut) {
  EXPECT_TRUE(box_is(screen.page(), 0, 79, 20, 81, 11));
  // The word is drawn alone on a fresh page and compared over its whole cells, background
  // included, so stray figure pixels between the strokes would show up too.
  screen::Page reference;
  screen::draw_symbol(reference, figures::texts::kCut.standard, 25, 73, 1, 1,
                      11);
  int glyph_pixels = 0;
  for (int y = 73; y <= 88; ++y) {
    for (int x = 25; x <= 56; ++x) {
      EXPECT_EQ(pixel(x, y), reference.at(x, y))
          << "at (" << x << ", " << y << ")";
      glyph_pixels += reference.at(x, y) == 11;
    }
  }
  // Two blank cells would also match each other; this makes sure there is a word to compare.
  EXPECT_GT(glyph_pixels, 20);
}

struct NamedPixel {
  const char* what;
  int x, y;  // relative to the origin
  int colour;
};

// Pixels that show the order of the figure's steps.
constexpr NamedPixel kNamedPixels[] = {
    {"end of edge 12's centre row, not erased", 101, 100, 7},
    {"edge 3's x-1 copy above the top-back centre row", -1, 0, 6},
    {"top-back centre row, restored after edge 3", 0, 0, 7},
    {"top-back centre row, restored after edge 3", 1, 0, 7},
    {"top-back row above: edge 3 has no y-1 copy", 0, -1, 7},
    {"edge 4's lower end keeps its column X+101", 101, 99, 7},
    {"edge 4's lower end, erased with edge 12", 100, 99, 0},
    {"edge 4's lower end, erased with edge 12", 100, 100, 0},
    {"edge 4's lower end, erased with edge 12", 99, 100, 0},
    {"corner of edges 1, 9, 11, erased with edge 9", -50, 150, 0},
    {"edge 1's x-1 copy end, erased with edge 9", -51, 150, 0},
    {"edge 11's start, erased with edge 9", -49, 150, 0},
    {"edge 1's y+1 copy end, erased with edge 9", -50, 151, 0},
    {"edge 11's y+1 copy, beyond the erase", -48, 151, 7},
    {"hidden edge 3, its centre column", 0, 30, 6},
    {"hidden edge 3, x+1", 1, 30, 6},
    {"hidden edge 3, x-1", -1, 30, 6},
    {"beside hidden edge 3", 2, 30, 0},
    {"bottom end of edge 3, erased with edge 12", 0, 101, 0},
};

TEST_F(CubeFigure, LaterStepsLeaveTheirMarks) {
  for (const NamedPixel& p : kNamedPixels) {
    // Offsets are added to the origin, so (-50, 150) is read at page position (30, 230). The sign
    // flag makes the message print offsets as X+101 or X-50.
    EXPECT_EQ(pixel(kX + p.x, kY + p.y), p.colour)
        << p.what << " at (X" << std::showpos << p.x << ", Y" << p.y << ")"
        << std::noshowpos;
  }
}

// Edge 3 runs down column X and edge 7 along row Y+50, each three pixels wide, so they share a 3 ×
// 3 block. The later one owns it, and colour 6 there proves the order.
TEST_F(CubeFigure, HiddenEdge3IsDrawnOverEdge7WhereTheyCross) {
  EXPECT_TRUE(box_is(screen.page(), kX - 1, kY + 49, kX + 1, kY + 51, 6));
  // Either side of the crossing edge 7 keeps the joined colour.
  EXPECT_TRUE(box_is(screen.page(), kX - 3, kY + 49, kX - 2, kY + 51, 7));
  EXPECT_TRUE(box_is(screen.page(), kX + 2, kY + 49, kX + 3, kY + 51, 7));
}

// Edge 2 runs down column X+50 and meets row Y+100. Erasing edge 12 takes the shared 3 × 3 block
// with it, while edge 2 keeps its colour directly above and below.
TEST_F(CubeFigure, Edge2HasAGapWhereTheErasedEdge12CrossesIt) {
  EXPECT_TRUE(box_is(screen.page(), kX + 49, kY + 99, kX + 51, kY + 101, 0));
  EXPECT_TRUE(box_is(screen.page(), kX + 49, kY + 95, kX + 51, kY + 98, 7));
  EXPECT_TRUE(box_is(screen.page(), kX + 49, kY + 102, kX + 51, kY + 105, 7));
}

// The bottom face lies between y = Y+100 and Y+150 and between the 45° lines
// x + y = X+Y+100 (edge 9) and X+Y+200 (edge 10).
TEST_F(CubeFigure, BaseFaceIsPaintedOnBothSidesOfEdge2) {
  const int diagonal_base = kX + kY;
  int painted = 0;
  // Rows Y+102 to Y+148 stay clear of the three-pixel lines centred on Y+100 and Y+150.
  for (int y = kY + 102; y <= kY + 148; ++y) {
    for (int x = kX - 50; x <= kX + 100; ++x) {
      // d is constant along a 45° line. The two slanted edges cover d = 99 to 101 and 199 to 201,
      // leaving 102 to 198 for the face: in row Y+102 that is x from X to X+96.
      const int d = x + y - diagonal_base;
      if (d < 102 || d > 198) continue;  // on or outside edges 9 and 10
      if (x >= kX + 49 && x <= kX + 51) {
        EXPECT_EQ(pixel(x, y), 7) << "edge 2 at (" << x << ", " << y << ")";
        continue;
      }
      EXPECT_EQ(pixel(x, y), 3) << "at (" << x << ", " << y << ")";
      ++painted;
    }
  }
  // The 47 rows have 97 columns each between the slanted edges, about 4,400 pixels without edge 2.
  // The count guards against bounds that skip nearly everything and let the loop pass unnoticed.
  EXPECT_GT(painted, 3000);
}

TEST_F(CubeFigure, HiddenBaseEdgesRemainAsBackgroundBands) {
  // Edge 12: rows Y+99..Y+101 from X to X+100.
  EXPECT_TRUE(box_is(screen.page(), kX, kY + 99, kX + 100, kY + 101, 0));
  // Edge 9: the three diagonals x + y = X+Y+99..101 below the corner.
  for (int y = kY + 100; y <= kY + 150; ++y) {
    for (int d = 99; d <= 101; ++d) {
      // Solves x + y = X+Y+d for x: at row Y+100 the band covers X-1 to X+1, at row Y+150 X-51 to
      // X-49.
      const int x = kX + kY + d - y;
      EXPECT_EQ(pixel(x, y), 0) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(CubeFigure, DrawingItAgainChangesNothing) {
  // This has to be a copy, since the second drawing changes the live page.
  const screen::Page once = screen.page();
  DrawAt(kX, kY);
  EXPECT_TRUE(pages_match(once, screen.page()));
}

TEST_F(CubeFigure, FollowsTheOriginWhileTheLegendStays) {
  const screen::Page at_home = screen.page();
  program.StartUp();
  // The shift keeps the whole figure on the page, its far corner moving from (181, 231) to (481,
  // 381), and well clear of the legend.
  constexpr int kDx = 300, kDy = 150;
  DrawAt(kX + kDx, kY + kDy);
  for (int y = 79; y <= 231; ++y) {
    for (int x = 29; x <= 181; ++x) {
      // These cells lie inside the figure's bounding box but hold the legend's word at home, which
      // does not move with the origin.
      if (in_legend_text(x, y)) continue;
      ASSERT_EQ(pixel(x + kDx, y + kDy), at_home.at(x, y))
          << "figure pixel (" << x << ", " << y << ") moved";
    }
  }
  // The lambda picks out the pixels outside the legend, where the moved figure makes the pages
  // differ; they are left out, so this checks the legend alone.
  EXPECT_TRUE(pages_match(at_home, screen.page(), [](int x, int y) {
    return !in_legend_box(x, y) && !in_legend_text(x, y);
  }));
}

TEST_F(CubeFigure, TakesItsColoursFromTheColourVariables) {
  program.StartUp();
  // The colours are set between StartUp and the drawing so that DrawCube meets these values and
  // not the ones the other tests see.
  program.C0 = 12;
  program.C2 = 4;
  program.CL = 2;
  DrawAt(kX, kY);
  EXPECT_EQ(pixel(kX + 50, kY), 12);       // edge 8
  EXPECT_EQ(pixel(kX, kY + 30), 11);       // hidden edge 3 in C0 - 1
  // Here x + y is X+Y+190, inside the face's range of 102 to 198 and to the right of edge 2.
  EXPECT_EQ(pixel(kX + 80, kY + 110), 4);  // base face
  EXPECT_EQ(pixel(10, 80), 2);             // legend box
  // The pixel past the end of the erased edge 12 keeps the line colour, so it must follow C0 as
  // well.
  EXPECT_EQ(pixel(kX + 101, kY + 100), 12);
}

}  // namespace
