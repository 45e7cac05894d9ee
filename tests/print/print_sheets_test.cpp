// The rendered worksheets, checked on their pixels: real-size squares, the
// shaded base face, glue tabs that close the cube, everything inside the
// margins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "tests/print/net_zipping.h"
#include "tests/print/page_pixels.h"
#include "tests/print/pdf_tools.h"
#include "tests/print/sheet_size.h"
#include "tests/print/thumbnail_squares.h"
#include "tools/print/glue_tabs.h"
#include "tools/print/paper.h"

namespace {

using print_test::Image;
using print_test::Ink;
using print_test::SheetSize;

// At 150 dpi a millimetre is 150 / 25.4 ≈ 5.906 px, so a 40 mm square is about 236 px wide and the
// 0.5 mm tolerances below come to about 3 px.
constexpr int kDpi = 150;
constexpr double kPxPerMm = kDpi / 25.4;
constexpr int kNets = 11;
// Page numbers count from 1: the nets are pages 1 to 11, the puzzles 12 to 17, and one last page
// makes 18.
constexpr int kFirstPuzzlePage = kNets + 1;
constexpr int kPuzzlePages = 6;
constexpr int kPages = kNets + kPuzzlePages + 1;

// One PDF per parameter, written once for all the tests that read it.
class PrintSheets : public ::testing::TestWithParam<SheetSize> {
 protected:
  // A fatal failure here keeps the test body from running, so the tests may rely on pdf_ being a
  // usable path. A missing tool fails the test instead of skipping it.
  void SetUp() override {
    if (print_test::pdftoppm_tool().empty())
      FAIL() << "pdftoppm (poppler-utils) is not installed";
    std::string error;
    pdf_ = print_test::sheets_pdf(GetParam(), error);
    ASSERT_FALSE(pdf_.empty()) << error;
  }

  // The check is EXPECT because the ASSERT macros need a function returning void. After a failed
  // rendering the caller therefore goes on with an empty Image.
  Image page(int number) const {
    std::string error;
    auto image = print_test::render_page(pdf_, number, kDpi, error);
    EXPECT_TRUE(image.has_value()) << "page " << number << ": " << error;
    return image ? *image : Image{};
  }

  double square_px() const { return GetParam().square_mm * kPxPerMm; }

  std::string pdf_;
};

struct GridSpan {
  int left, top, columns, rows;
};

// Columns may be negative, since cut-out nets are turned over: squares in columns -3 to -1 give
// left -3 and 3 columns. The start values need coordinates within ±99 and at least one square.
GridSpan span_of(const std::vector<print::Cell>& squares) {
  int l = 99, t = 99, r = -99, b = -99;
  for (print::Cell c : squares) {
    l = std::min(l, c.column);
    t = std::min(t, c.row);
    r = std::max(r, c.column);
    b = std::max(b, c.row);
  }
  return {l, t, r - l + 1, b - t + 1};
}

// Sorts its own copy, so the caller's order stays. With an even count it takes the upper of the
// two middle values: of six, the fourth smallest. The list must not be empty.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

TEST_P(PrintSheets, CutOutSquaresHaveTheirSizeOnPaperAndTheBaseFaceIsShaded) {
  const auto nets = print_test::cutout_nets();
  const double tolerance_px = 0.5 * kPxPerMm;
  for (int n = 1; n <= kNets; ++n) {
    SCOPED_TRACE("net " + std::to_string(n));
    const Image image = page(n);
    const print_test::ThumbnailNet& net = nets[n - 1];
    const GridSpan span = span_of(net.squares);
    // The last argument is 0.3 of one square's pixel area, about 16,700 px for a 40 mm square, so
    // it follows the parameter's size.
    const print_test::Region drawn = bounds_of_regions(
        image, {Ink::BaseFace, Ink::Face}, 0.3 * square_px() * square_px());
    // Fatal, because all the measuring below is taken from this box.
    ASSERT_GT(drawn.area, 0);
    // Dividing by the span compares the average square: a net four columns wide may be off by
    // about 12 px in all.
    EXPECT_NEAR(drawn.box.width() / static_cast<double>(span.columns),
                square_px(), tolerance_px);
    EXPECT_NEAR(drawn.box.height() / static_cast<double>(span.rows),
                square_px(), tolerance_px);

    // Every square of the grid shows what it is, above its middle (where
    // the top face carries the net's number).
    const double s = drawn.box.width() / static_cast<double>(span.columns);
    for (int r = 0; r < span.rows; ++r)
      for (int c = 0; c < span.columns; ++c) {
        const print::Cell cell{span.left + c, span.top + r};
        const Ink centre =
            ink_of(image.at(static_cast<int>(drawn.box.left + (c + 0.5) * s),
                            static_cast<int>(drawn.box.top + (r + 0.3) * s)));
        // The base is asked for first, so a cell that is both the base and one of the net's
        // squares is expected shaded.
        const Ink want = cell == net.base                     ? Ink::BaseFace
                         : print::contains(net.squares, cell) ? Ink::Face
                                                              : Ink::Paper;
        EXPECT_EQ(centre, want)
            << "square (" << cell.column << ", " << cell.row << ")";
      }

    // The base face alone, measured between the lines round it, away from
    // the letters by the middle of its sides.
    const int bx = static_cast<int>(drawn.box.left +
                                    (net.base.column - span.left + 0.5) * s);
    const int by =
        static_cast<int>(drawn.box.top + (net.base.row - span.top + 0.5) * s);
    std::vector<double> widths, heights;
    // Six scan lines, three on each side of the middle, each followed both ways from the face's
    // centre line. The difference of the two ends is the full width or height.
    for (double off : {-0.35, -0.3, -0.25, 0.25, 0.3, 0.35}) {
      const int d = static_cast<int>(off * s);
      widths.push_back(border_from(image, bx, by + d, 1, 0, Ink::BaseFace) -
                       border_from(image, bx, by + d, -1, 0, Ink::BaseFace));
      heights.push_back(border_from(image, bx + d, by, 0, 1, Ink::BaseFace) -
                        border_from(image, bx + d, by, 0, -1, Ink::BaseFace));
    }
    // The median of six holds even if up to three scans stop short or up to two run too far, as
    // when one meets a letter or a line.
    EXPECT_NEAR(median(widths), square_px(), tolerance_px);
    EXPECT_NEAR(median(heights), square_px(), tolerance_px);
  }
}

// Each grey tab found on the page stands on one outline side; zipping the
// thumbnail's outline, turned over as printed, shut pairs those sides, and
// every pair has one tab.
TEST_P(PrintSheets, EveryGluePairHasExactlyOneTabOnTheSheet) {
  const auto nets = print_test::cutout_nets();
  // Area of a trapezoid in square units, scaled to pixels: the fold is 1 long, the outer edge 1 -
  // 2 * inset, so their mean is 1 - inset, times the depth.
  const double tab_area = (1 - print::kTabShape.inset) *
                          print::kTabShape.depth * square_px() * square_px();
  for (int n = 1; n <= kNets; ++n) {
    SCOPED_TRACE("net " + std::to_string(n));
    const Image image = page(n);
    const print_test::ThumbnailNet& net = nets[n - 1];
    const GridSpan span = span_of(net.squares);
    const print_test::Region drawn = bounds_of_regions(
        image, {Ink::BaseFace, Ink::Face}, 0.3 * square_px() * square_px());
    const double s = drawn.box.width() / static_cast<double>(span.columns);
    // Pixels back to grid units: whole numbers fall on the lines between squares, in the same
    // coordinates as net.squares.
    auto gx = [&](double px) { return span.left + (px - drawn.box.left) / s; };
    auto gy = [&](double py) { return span.top + (py - drawn.box.top) / s; };

    std::vector<print::SquareSide> tabbed;
    for (const print_test::Region& tab : regions_of(image, Ink::Tab)) {
      if (tab.area < 0.5 * tab_area) continue;  // edges of black lines
      // The box's right and bottom name the last pixel inside it, so its far edge is one pixel
      // further on.
      const double left = gx(tab.box.left), right = gx(tab.box.right + 1);
      const double top = gy(tab.box.top), bottom = gy(tab.box.bottom + 1);
      // The tab's long side is its fold; the square is on the far side of it.
      std::vector<print::SquareSide> candidates;
      if (right - left > bottom - top) {
        // Floor, not a plain cast, because columns can be negative: a middle of -0.5 belongs to
        // column -1, while a cast would give 0.
        const int column = static_cast<int>(std::floor((left + right) / 2));
        // The fold may be the tab's lower or upper edge, so both squares are tried. A tab spanning
        // x 1 to 2 and y -0.3 to 0 gives the top of (1, 0) and the bottom of (1, -1).
        candidates = {
            {{column, static_cast<int>(std::lround(bottom))}, print::Side::Top},
            {{column, static_cast<int>(std::lround(top)) - 1},
             print::Side::Bottom}};
      } else {
        // The same for an upright tab: the square lies to its right or to its left.
        const int row = static_cast<int>(std::floor((top + bottom) / 2));
        candidates = {
            {{static_cast<int>(std::lround(right)), row}, print::Side::Left},
            {{static_cast<int>(std::lround(left)) - 1, row},
             print::Side::Right}};
      }
      // A candidate counts only if its square is in the net and the cell across the side is not,
      // which makes it an outline side. A tab between two squares of the net would count twice and
      // fail, just like one that touches none.
      int found = 0;
      for (const print::SquareSide& c : candidates)
        if (print::contains(net.squares, c.square) &&
            !print::contains(net.squares, print::neighbour(c))) {
          tabbed.push_back(c);
          ++found;
        }
      EXPECT_EQ(found, 1) << "a tab at grid (" << left << ", " << top << ")";
    }
    // Six squares have 24 sides; the five folds of a net use up ten, which leaves 14 outline
    // sides, or seven pairs to glue.
    EXPECT_EQ(tabbed.size(), 7u);

    const auto pairs = print_test::zip_outline(net.squares);
    // Fatal, and it ends the whole test, so later nets are not looked at once one outline fails to
    // zip.
    ASSERT_TRUE(pairs.has_value());
    for (const auto& [a, b] : *pairs) {
      // Both sides of the pair are counted together, as the tab may stand on either: 0 means
      // nothing to glue, 2 means a tab too many.
      const auto count = std::count(tabbed.begin(), tabbed.end(), a) +
                         std::count(tabbed.begin(), tabbed.end(), b);
      EXPECT_EQ(count, 1) << "pair (" << a.square.column << "," << a.square.row
                          << ")/(" << b.square.column << "," << b.square.row
                          << ")";
    }
  }
}

TEST_P(PrintSheets, EveryPageKeepsItsInkInsideTheMargins) {
  for (int n = 1; n <= kPages; ++n) {
    SCOPED_TRACE("page " + std::to_string(n));
    const Image image = page(n);
    const print_test::Region ink =
        bounds_of(image, {Ink::BaseFace, Ink::Face, Ink::Tab, Ink::Line});
    ASSERT_GT(ink.area, 0);
    // One pixel less than the margin, to allow for rounding when the page is turned into pixels.
    const double margin = print::kMarginMm * kPxPerMm - 1;
    EXPECT_GE(ink.box.left, margin);
    EXPECT_GE(ink.box.top, margin);
    // The last column is width - 1, so the right and bottom margins are measured from there.
    EXPECT_LE(ink.box.right, image.width - 1 - margin);
    EXPECT_LE(ink.box.bottom, image.height - 1 - margin);
  }
}

// On a puzzle sheet each puzzle shows shaded faces: the cube's bottom in the
// left half (cut in two by the cube's front right edge) and the net's square
// base face in the right half.
TEST_P(PrintSheets, PuzzleSheetsShadeTheCubesBottomAndTheNetsBaseFace) {
  int nets_seen = 0;
  for (int n = kFirstPuzzlePage; n < kFirstPuzzlePage + kPuzzlePages; ++n) {
    SCOPED_TRACE("page " + std::to_string(n));
    const Image image = page(n);
    int cube_parts = 0, net_faces = 0;
    // 4 mm², about 140 px; smaller shaded specks are not counted as faces.
    const double big = 4 * kPxPerMm * kPxPerMm;
    for (const print_test::Region& r : regions_of(image, Ink::BaseFace)) {
      if (r.area < big) continue;
      // The middle of the region decides the half, so a face need not lie wholly on one side to be
      // sorted.
      if ((r.box.left + r.box.right) / 2 < image.width / 2) {
        ++cube_parts;
        continue;
      }
      ++net_faces;
      // Width and height may differ by 3 px, about half a millimetre.
      EXPECT_NEAR(r.box.width(), r.box.height(), 3);
    }
    // Checked page by page, so a sheet may hold any number of puzzles: two puzzles need four cube
    // parts and two net faces.
    EXPECT_EQ(cube_parts, 2 * net_faces);
    EXPECT_GE(net_faces, 1);
    nets_seen += net_faces;
  }
  // The pages together show as many net faces as there are nets. This is a count; it does not tell
  // which net is which.
  EXPECT_EQ(nets_seen, kNets);
}

TEST_P(PrintSheets, PagesHaveThePapersSize) {
  if (print_test::pdfinfo_tool().empty())
    FAIL() << "pdfinfo (poppler-utils) is not installed";
  // The range to page 99 takes in pages beyond the expected 18, so a surplus page shows up in the
  // final count.
  const auto run = print_test::run_in(
      "/", print_test::shell_quoted(print_test::pdfinfo_tool()) +
               " -f 1 -l 99 " + print_test::shell_quoted(pdf_));
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const auto paper = print::paper_named(GetParam().paper);
  ASSERT_TRUE(paper.has_value());
  const double w = paper->width_mm * print::kPointsPerMm;
  const double h = paper->height_mm * print::kPointsPerMm;
  int pages = 0;
  std::istringstream lines(run.stdout_text);
  for (std::string line; std::getline(lines, line);) {
    double pw = 0, ph = 0;
    int number = 0;
    // Only the lines with a page's size yield all three numbers; the rest of the output is
    // skipped.
    if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &number, &pw,
                    &ph) != 3)
      continue;
    ++pages;
    // Sorting the two sides lets a cut-out sheet lie either way round; only pages after the nets
    // must be upright.
    const double shorter = std::min(pw, ph), longer = std::max(pw, ph);
    EXPECT_NEAR(shorter, w, 0.5) << line;
    EXPECT_NEAR(longer, h, 0.5) << line;
    if (number > kNets) {
      EXPECT_LT(pw, ph) << "puzzle and answer sheets stand upright";
    }
  }
  EXPECT_EQ(pages, kPages);
}

// Each size runs every test above. The name function gives suffixes such as a4_40mm, which must
// differ from one another.
INSTANTIATE_TEST_SUITE_P(Papers, PrintSheets,
                         ::testing::Values(SheetSize{"a4", 40},
                                           SheetSize{"letter", 30},
                                           SheetSize{"b5", 30},
                                           SheetSize{"b4", 50}),
                         print_test::sheet_size_name);

}  // namespace
