// The lines round a glue tab, measured on the rendered sheet: the tab is
// folded along its hinge, so the hinge is a dashed fold line, and it is cut
// free along its other three sides, so those are whole cut lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/print/cutout_reading.h"
#include "tests/print/pdf_tools.h"
#include "tools/print/glue_tabs.h"

namespace {

using print_test::Facing;
using print_test::Image;
using print_test::PageSide;

constexpr int kNets = 11;
constexpr int kReadDpi = 100;
constexpr int kLineDpi = 300;
constexpr double kPxPerMm = kLineDpi / 25.4;
// Between the fold's 0.3 mm and the cut's 0.6 mm, in pixels across.
constexpr double kCutAtLeastPx = 0.45 * kPxPerMm;
// How far off the line as read from the squares a line is looked for: the
// grid is read from where the faces' colour starts, inside the outline, at
// a third of this resolution; a 45° side crossed along an axis doubles that.
// The glue letters stand further off than this.
constexpr int kReachPx = static_cast<int>(1.2 * kPxPerMm);
// Longer runs are not lines: a letter, or the hatching's ink.
constexpr int kLongestRunPx = 40;
// Dark enough for the fold's grey, not for the tab's or the hatching's.
constexpr int kDarkBelow = 100;

struct Point {
  double x, y;  // grid squares
};

// A tab's hinge, then its other three sides, in grid squares of the reading:
// the tab's corners are taken from its shape, going round.
std::array<std::array<Point, 2>, 4> tab_sides(const PageSide& side) {
  const double c = side.cell.column, r = side.cell.row;
  Point a{}, b{}, out{};  // the hinge from a to b; out: away from the square
  switch (side.facing) {
    case Facing::Up:
      a = {c, r}, b = {c + 1, r}, out = {0, -1};
      break;
    case Facing::Right:
      a = {c + 1, r}, b = {c + 1, r + 1}, out = {1, 0};
      break;
    case Facing::Down:
      a = {c + 1, r + 1}, b = {c, r + 1}, out = {0, 1};
      break;
    case Facing::Left:
      a = {c, r + 1}, b = {c, r}, out = {-1, 0};
      break;
  }
  const double d = print::kTabShape.depth, i = print::kTabShape.inset;
  const Point along{b.x - a.x, b.y - a.y};
  const Point outer_b{b.x + d * out.x - i * along.x,
                      b.y + d * out.y - i * along.y};
  const Point outer_a{a.x + d * out.x + i * along.x,
                      a.y + d * out.y + i * along.y};
  return {{{a, b}, {b, outer_b}, {outer_b, outer_a}, {outer_a, a}}};
}

struct LineReading {
  double dark_share;  // of the points along it with a line across them
  int median_width;   // of the line across those points, in pixels
};

// Across the side at points from 15 % to 85 % of its length, stepping along
// the axis the side crosses most steeply: the whole run of dark pixels
// through the dark pixel nearest to where the side should be.
LineReading read_line(const Image& grey, const print_test::CutoutReading& r,
                      std::array<Point, 2> ends) {
  const double scale = static_cast<double>(kLineDpi) / kReadDpi;
  const bool steep =
      std::abs(ends[1].y - ends[0].y) >= std::abs(ends[1].x - ends[0].x);
  const int dx = steep ? 1 : 0, dy = steep ? 0 : 1;
  std::vector<int> widths;
  int samples = 0;
  for (double t = 0.15; t <= 0.85; t += 0.005) {
    ++samples;
    const double gx = ends[0].x + t * (ends[1].x - ends[0].x);
    const double gy = ends[0].y + t * (ends[1].y - ends[0].y);
    const int x = static_cast<int>(scale * (r.left_px + gx * r.square_px));
    const int y = static_cast<int>(scale * (r.top_px + gy * r.square_px));
    const auto dark = [&](int k) {
      const int px = x + k * dx, py = y + k * dy;
      return px >= 0 && py >= 0 && px < grey.width && py < grey.height &&
             grey.at(px, py).r < kDarkBelow;
    };
    int nearest = kReachPx + 1;
    for (int k = 0; k <= kReachPx && nearest > kReachPx; ++k) {
      if (dark(k))
        nearest = k;
      else if (dark(-k))
        nearest = -k;
    }
    if (nearest > kReachPx) continue;
    int first = nearest, last = nearest;
    while (dark(first - 1) && nearest - first < kLongestRunPx) --first;
    while (dark(last + 1) && last - nearest < kLongestRunPx) ++last;
    widths.push_back(last - first + 1);
  }
  if (widths.empty()) return {0, 0};
  std::sort(widths.begin(), widths.end());
  return {static_cast<double>(widths.size()) / samples,
          widths[widths.size() / 2]};
}

class PrintTabLines : public ::testing::TestWithParam<int> {};

TEST_P(PrintTabLines, EachTabsHingeIsAFoldAndItsOtherSidesAreCuts) {
  const std::string missing = print_test::sheet_readers_missing();
  ASSERT_TRUE(missing.empty()) << missing;
  std::string error;
  const std::string pdf = print_test::worksheets_pdf(
      {"--square-mm", std::to_string(GetParam())}, error);
  ASSERT_FALSE(pdf.empty()) << error;
  for (int page = 1; page <= kNets; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const auto colour = print_test::render_page(pdf, page, kReadDpi, error);
    ASSERT_TRUE(colour.has_value()) << error;
    std::string problem;
    const auto sheet =
        print_test::read_cutout(*colour, print_test::words_on(pdf, page),
                                kReadDpi, GetParam(), problem);
    ASSERT_TRUE(sheet.has_value()) << problem;
    ASSERT_EQ(sheet->tabs.size(), 7u);
    const auto grey = print_test::render_page(pdf, page, kLineDpi, error,
                                              print_test::Render::Grey);
    ASSERT_TRUE(grey.has_value()) << error;
    for (const PageSide& tab : sheet->tabs) {
      SCOPED_TRACE("tab on square (" + std::to_string(tab.cell.column) + ", " +
                   std::to_string(tab.cell.row) + ") facing " +
                   std::to_string(static_cast<int>(tab.facing)));
      const auto sides = tab_sides(tab);
      const LineReading hinge = read_line(*grey, *sheet, sides[0]);
      // Dashes of 2 mm with gaps of 1.5 mm: a little over half is ink.
      EXPECT_GE(hinge.dark_share, 0.35) << "the hinge is not drawn";
      EXPECT_LE(hinge.dark_share, 0.85) << "the hinge is not dashed";
      // The median: the glue letter near the hinge shows through its gaps.
      EXPECT_LT(hinge.median_width, kCutAtLeastPx)
          << "the hinge is drawn as a cut";
      for (int s = 1; s < 4; ++s) {
        SCOPED_TRACE("side " + std::to_string(s) + " after the hinge");
        const LineReading cut = read_line(*grey, *sheet, sides[s]);
        EXPECT_GE(cut.dark_share, 0.98) << "the cut is not whole";
        EXPECT_GE(cut.median_width, kCutAtLeastPx)
            << "the cut is as thin as a fold";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SquareSizes, PrintTabLines, ::testing::Values(25, 40),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "mm";
                         });

}  // namespace
