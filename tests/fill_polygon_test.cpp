// The filled polygon against a reference that decides each pixel on its own:
// on an edge, or inside by the even-odd count of edges crossed on the way to
// the right, in exact integer arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "screen/page.h"
#include "screen/primitives.h"

namespace screen {
namespace {

using Points = std::vector<PolygonPoint>;

// Coordinates are 64-bit because the tests below multiply differences of them, and such products
// can outgrow 32 bits.
struct IntPoint {
  std::int64_t x, y;
};

// Rounds the vertices with the page's own to_pixel, so the reference and the fill start from the
// same whole-number outline. Each vertex must convert: the optional is dereferenced without a
// check, so a polygon with a NaN must not get here.
std::vector<IntPoint> rounded(const Points& points) {
  std::vector<IntPoint> out;
  for (const PolygonPoint& p : points)
    out.push_back({*to_pixel(p.x), *to_pixel(p.y)});
  return out;
}

// A zero cross product puts p on the endless line through a and b, and the box test then keeps it
// between the ends. With a (0, 0) and b (6, 3), (2, 1) gives 6·1 - 3·2 = 0 and is accepted; (8, 4)
// also gives 0 but fails as 8 > 6. When a equals b the cross product is 0 for every p, and only
// the point itself passes.
bool on_segment(IntPoint p, IntPoint a, IntPoint b) {
  const std::int64_t cross =
      (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  if (cross != 0) return false;
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool in_polygon(IntPoint p, const std::vector<IntPoint>& v) {
  const std::size_t n = v.size();
  if (n == 0) return false;
  // The edges come first because the crossing count below gives no dependable answer for a point
  // on the outline. The modulo closes the outline, and it turns a single vertex into a segment
  // from itself to itself.
  for (std::size_t i = 0; i < n; ++i)
    if (on_segment(p, v[i], v[(i + 1) % n])) return true;
  bool inside = false;
  for (std::size_t i = 0; i < n; ++i) {
    IntPoint a = v[i], b = v[(i + 1) % n];
    // An edge counts only when exactly one end has y > p.y. At p.y = 5 the edges (0,0)-(5,5) and
    // (5,5)-(0,10) therefore give one crossing at their shared vertex, not two. Horizontal edges
    // are skipped here too.
    if ((a.y > p.y) == (b.y > p.y)) continue;
    // With a.y below b.y in value, the factor b.y - a.y is positive, so multiplying by it keeps
    // the direction of the inequality. In the square 10..30, for p (20, 20), the right edge gives
    // -200 < 0 and toggles; the left gives 200 < 0 and does not.
    if (a.y > b.y) std::swap(a, b);
    // p lies left of the crossing: (p.x - a.x)·(b.y - a.y) < (p.y - a.y)·(b.x -
    // a.x)
    if ((p.x - a.x) * (b.y - a.y) < (p.y - a.y) * (b.x - a.x)) inside = !inside;
  }
  return inside;
}

// The count of pixels where the page differs from the reference, and the
// first of them.
::testing::AssertionResult FillsLikeTheReference(const Page& page,
                                                 const Points& points,
                                                 int colour) {
  const std::vector<IntPoint> v = rounded(points);
  long mismatches = 0;
  std::string first;
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      // Outside pixels are expected to be 0, so this check suits only pages whose background is
      // colour 0. The colour is compared unmasked and must already lie in 0..15.
      const int want = in_polygon({x, y}, v) ? colour : 0;
      if (page.at(x, y) == want) continue;
      // Only the first mismatch in row order is described; later ones just raise the count.
      if (mismatches++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) +
                ") expected " + std::to_string(want) + " got " +
                std::to_string(page.at(x, y));
    }
  }
  if (mismatches == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << mismatches << " pixels differ, first at " << first;
}

std::unique_ptr<Page> filled(const Points& points, int colour = 6) {
  auto page = std::make_unique<Page>();
  fill_polygon(*page, points, colour);
  return page;
}

int count(const Page& page, int colour) {
  int n = 0;
  for (auto p : page.pixels) n += p == colour;
  return n;
}

struct PolygonCase {
  const char* name;
  Points points;
};

TEST(FillPolygon, FillsExactlyThePixelsOnOrInsideTheOutline) {
  // The two squares differ only in winding, which must not matter. In the pentagram the even-odd
  // rule leaves the centre empty: to the right of (320, 200) lie two crossings, at x about 353 and
  // 369.
  const std::vector<PolygonCase> cases = {
      {"square, clockwise", {{10, 10}, {30, 10}, {30, 30}, {10, 30}}},
      {"square, counter-clockwise", {{10, 10}, {10, 30}, {30, 30}, {30, 10}}},
      {"right triangle", {{100, 100}, {200, 100}, {100, 150}}},
      {"steep sliver", {{300, 10}, {302, 300}, {301, 12}}},
      {"shallow sliver", {{10, 400}, {600, 405}, {12, 401}}},
      {"perspective face",
       {{212.4f, 160.7f},
        {318.2f, 141.5f},
        {305.9f, 252.1f},
        {199.5f, 249.5f}}},
      {"concave L",
       {{50, 50}, {150, 50}, {150, 80}, {80, 80}, {80, 200}, {50, 200}}},
      {"self-crossing bow tie",
       {{400, 100}, {500, 200}, {500, 100}, {400, 200}}},
      {"pentagram",
       {{320, 100}, {380, 280}, {230, 170}, {410, 170}, {260, 280}}},
      {"half off the left and top", {{-50, -40}, {60, -10}, {30, 90}}},
      {"across the bottom right corner",
       {{600, 450}, {700, 470}, {650, 520}, {590, 500}}},
      {"collinear", {{10, 10}, {20, 15}, {40, 25}}},
      {"repeated vertex", {{100, 300}, {100, 300}, {160, 300}, {160, 360}}},
  };
  for (const PolygonCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(FillsLikeTheReference(*filled(c.points), c.points, 6));
  }
}

TEST(FillPolygon, RandomPolygonsNearThePageAgreeWithTheReference) {
  std::mt19937 random(16);
  // The ranges reach past the page on every side, so clipping is exercised as well, and the
  // vertices come in random order, so outlines may cross themselves.
  std::uniform_int_distribution<int> x(-80, 720), y(-60, 540), size(3, 9);
  for (int round = 0; round < 40; ++round) {
    Points points(size(random));
    for (PolygonPoint& p : points)
      p = {static_cast<float>(x(random)), static_cast<float>(y(random))};
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(FillsLikeTheReference(*filled(points), points, 6));
  }
}

TEST(FillPolygon, TheFourCornersOfABoxFillTheBox) {
  auto box = std::make_unique<Page>();
  draw_line(*box, 33, 44, 77, 88, 0, LineMode::FilledBox, 5);
  // The second list walks the same outline in the same direction but starts from the opposite
  // corner, so the result must not depend on the first vertex.
  for (const Points& corners :
       {Points{{33, 44}, {77, 44}, {77, 88}, {33, 88}},
        Points{{77, 88}, {33, 88}, {33, 44}, {77, 44}}}) {
    EXPECT_EQ(filled(corners, 5)->pixels, box->pixels);
  }
}

TEST(FillPolygon, AxisAndDiagonalEdgesCoverTheirLinesPixels) {
  // A diamond and a house: every edge horizontal, vertical or at 45°.
  for (const Points& polygon :
       {Points{{200, 100}, {260, 160}, {200, 220}, {140, 160}},
        Points{{300, 300}, {360, 240}, {420, 300}, {420, 400}, {300, 400}}}) {
    // The lines go on a page of their own and serve as a mask of the pixels that the fill has to
    // cover.
    auto lines = std::make_unique<Page>();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const PolygonPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
      // At these angles each step of a line lands exactly on the edge. On other slopes a line
      // picks nearby pixels, which an exact fill need not include.
      draw_line(*lines, a.x, a.y, b.x, b.y, 1, LineMode::Line, 0);
    }
    auto page = filled(polygon, 2);
    for (std::size_t i = 0; i < page->pixels.size(); ++i)
      if (lines->pixels[i] == 1) {
        ASSERT_EQ(page->pixels[i], 2) << "pixel " << i;
      }
  }
}

TEST(FillPolygon, NeighboursSharingAnEdgeLeaveNoGap) {
  auto page = std::make_unique<Page>();
  const PolygonPoint a{100, 100}, b{223, 117}, c{140, 260}, d{260, 230};
  fill_polygon(*page, Points{a, b, c}, 3);
  fill_polygon(*page, Points{b, d, c}, 3);
  // The order a, b, d, c walks around the outer outline and leaves out the shared edge b-c; a, b,
  // c, d would cross itself.
  const Points quad = {a, b, d, c};
  EXPECT_TRUE(FillsLikeTheReference(*page, quad, 3));
}

TEST(FillPolygon, DegenerateAndOffPageCases) {
  struct Case {
    const char* name;
    Points points;
    int pixels;  // how many take the colour
  };
  const float nan = std::nanf("");
  // The segment from (0, 0) to (6, 3) meets whole coordinates only at (0, 0), (2, 1), (4, 2) and
  // (6, 3), hence 4 pixels.
  const std::vector<Case> cases = {
      {"no vertex", {}, 0},
      {"one vertex", {{5, 6}}, 1},
      {"a vertex rounds like a coordinate", {{5.5f, 6.49f}}, 1},
      {"two vertices: the points on the segment", {{0, 0}, {6, 3}}, 4},
      {"a vertex that is not a number", {{10, 10}, {nan, 40}, {40, 40}}, 0},
      {"wholly off the page", {{-100, -100}, {-10, -100}, {-10, -10}}, 0},
      {"covering the page",
       {{-1e9f, -1e9f}, {1e9f, -1e9f}, {1e9f, 1e9f}, {-1e9f, 1e9f}},
       kPageWidth * kPageHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = filled(c.points, 9);
    EXPECT_EQ(count(*page, 9), c.pixels);
    // A count of 0 or of the whole page already settles the result. Skipping 0 also keeps the NaN
    // vertex away from rounded().
    if (c.pixels > 0 && c.pixels < 1000) {
      EXPECT_TRUE(FillsLikeTheReference(*page, c.points, 9));
    }
  }
  // Halves round away from zero, as for every coordinate.
  EXPECT_EQ(filled({{5.5f, 6.49f}})->at(6, 6), 6);
  // -0.5 rounds to -1, so the vertex is off the page and pixel (0, 0) keeps its 0.
  EXPECT_EQ(filled({{-0.5f, 0}})->at(0, 0), 0);
}

TEST(FillPolygon, ColourKeepsItsLowFourBitsAndThePageCountsAChange) {
  Page page;
  const std::uint64_t before = page.version;
  // 16 + 7 is 23, whose low four bits are 7. The vertex (3, 3) belongs to the fill, so it shows
  // the masked colour.
  fill_polygon(page, Points{{1, 1}, {3, 1}, {3, 3}}, 16 + 7);
  EXPECT_EQ(page.at(3, 3), 7);
  EXPECT_GT(page.version, before);
}

TEST(FillPolygon, RefillingChangesNothingAndPaintsOverWhatIsThere) {
  auto page = std::make_unique<Page>();
  clear_page(*page, 4);
  const Points triangle = {{50, 50}, {250, 90}, {120, 300}};
  fill_polygon(*page, triangle, 8);
  // This is a copy, so the second fill cannot alter what it is compared with.
  const auto once = page->pixels;
  fill_polygon(*page, triangle, 8);
  EXPECT_EQ(page->pixels, once);
  for (const std::uint8_t pixel : once) ASSERT_TRUE(pixel == 8 || pixel == 4);
}

}  // namespace
}  // namespace screen
