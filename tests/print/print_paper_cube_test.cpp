// Paper = screen: a cut-out folded as its sheet says, print outside, and
// stood on its coloured face has as its seams one of the cuts the program
// accepts for that net.
//
// Everything is read from the rendered page: the squares and tabs from its
// pixels, the glue letters and the net's number from its text. The sheet is
// turned over (a mountain fold puts the print outside, so the paper lies
// print down under the cube) and the cube is rolled over it, a quarter turn
// at a time: no mirror image can pass. As a control, the same reading of
// the page's mirror image, which is the sheet printed the screen's way
// round, must fail for every net that is not its own mirror image.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "figures/answer_data.h"
#include "tests/print/cube_rolling.h"
#include "tests/print/cutout_reading.h"
#include "tests/print/pdf_tools.h"
#include "tests/print/sheet_size.h"

namespace {

using print_test::Compass;
using print_test::CutoutReading;
using print_test::DeskSide;
using print_test::DeskSquare;
using print_test::Facing;
using print_test::PageSide;
using print_test::SheetSize;

constexpr int kNets = 11;
constexpr int kDpi = 100;

// The nets that are their own mirror image, so either way round folds right.
const std::set<int> kSymmetricNets = {1, 5};

std::vector<std::string> accepted_patterns(int net) {
  std::vector<std::string> patterns;
  std::stringstream row{std::string(figures::kAnswerData.at(net - 1))};
  for (std::string item; std::getline(row, item, ',');)
    patterns.push_back(item);
  return patterns;
}

// How the page lies on the desk under the cube.
enum class Way {
  PrintDown,          // as printed, turned over: the sheet as folded
  MirrorPrintedDown,  // the page's mirror image, turned over
};

// Turning the page over about its up-down line swaps left and right; the
// page's top stays north.
DeskSquare on_desk(print_test::PageCell c, Way way) {
  const int x = way == Way::PrintDown ? -c.column : c.column;
  return {x, -c.row};
}

Compass on_desk(Facing f, Way way) {
  switch (f) {
    case Facing::Up:
      return Compass::North;
    case Facing::Down:
      return Compass::South;
    case Facing::Left:
      return way == Way::PrintDown ? Compass::East : Compass::West;
    case Facing::Right:
      return way == Way::PrintDown ? Compass::West : Compass::East;
  }
  return Compass::North;
}

DeskSide on_desk(const PageSide& s, Way way) {
  return {on_desk(s.cell, way), on_desk(s.facing, way)};
}

// The folded cube's seams as a cut pattern, with every glue letter's two
// places checked to meet on one edge; empty on a failed check.
std::string folded_seams(const CutoutReading& sheet, Way way) {
  std::vector<DeskSquare> squares;
  for (const auto& c : sheet.squares) squares.push_back(on_desk(c, way));
  const auto edges = print_test::roll_cube(squares, on_desk(sheet.base, way));
  EXPECT_TRUE(edges.has_value()) << "the squares do not fold into a cube";
  if (!edges) return {};

  std::map<char, std::vector<int>> letter_edges;
  for (const auto& l : sheet.letters)
    letter_edges[l.letter].push_back(edges->at(on_desk(l.side, way)));
  for (const auto& [letter, where] : letter_edges)
    EXPECT_TRUE(where.size() == 2 && where[0] == where[1])
        << "the two " << letter << "s do not meet on one edge";

  std::vector<int> seams;
  for (const PageSide& tab : sheet.tabs)
    seams.push_back(edges->at(on_desk(tab, way)));
  return print_test::cut_pattern(seams);
}

class PrintPaperCube : public ::testing::TestWithParam<SheetSize> {
 protected:
  void SetUp() override {
    const std::string missing = print_test::sheet_readers_missing();
    ASSERT_TRUE(missing.empty()) << missing;
    std::string error;
    pdf_ = print_test::sheets_pdf(GetParam(), error);
    ASSERT_FALSE(pdf_.empty()) << error;
  }

  CutoutReading read(int page) const {
    std::string error;
    const auto image = print_test::render_page(pdf_, page, kDpi, error);
    EXPECT_TRUE(image.has_value()) << "page " << page << ": " << error;
    if (!image) return {};
    std::string problem;
    const auto sheet =
        print_test::read_cutout(*image, print_test::words_on(pdf_, page), kDpi,
                                GetParam().square_mm, problem);
    EXPECT_TRUE(sheet.has_value()) << "page " << page << ": " << problem;
    return sheet ? *sheet : CutoutReading{};
  }

  std::string pdf_;
};

TEST_P(PrintPaperCube, EverySheetReadsAsANetWithSevenLetteredTabs) {
  for (int page = 1; page <= kNets; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const CutoutReading sheet = read(page);
    EXPECT_EQ(sheet.net, page);
    EXPECT_EQ(sheet.tabs.size(), 7u);
    // Each letter once on a tab and once inside the side it is glued to;
    // the fourteen outline sides each carry one letter.
    std::map<char, std::pair<int, int>> count;  // on tabs, by sides
    std::set<PageSide> lettered;
    for (const auto& l : sheet.letters) {
      auto& [tabs, sides] = count[l.letter];
      (l.on_tab ? tabs : sides) += 1;
      lettered.insert(l.side);
      if (l.on_tab) {
        EXPECT_NE(std::find(sheet.tabs.begin(), sheet.tabs.end(), l.side),
                  sheet.tabs.end())
            << l.letter << " stands where no tab was seen";
      }
    }
    EXPECT_EQ(count.size(), 7u);
    for (const auto& [letter, where] : count)
      EXPECT_EQ(where, std::pair(1, 1)) << letter;
    EXPECT_EQ(lettered.size(), 14u);
  }
}

TEST_P(PrintPaperCube, TheFoldedCubesSeamsAreAnAcceptedCutOfItsNet) {
  for (int page = 1; page <= kNets; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const CutoutReading sheet = read(page);
    ASSERT_GT(sheet.net, 0);
    const std::string seams = folded_seams(sheet, Way::PrintDown);
    EXPECT_EQ(std::count(seams.begin(), seams.end(), '1'), 7) << seams;
    const auto accepted = accepted_patterns(sheet.net);
    EXPECT_NE(std::find(accepted.begin(), accepted.end(), seams),
              accepted.end())
        << "net " << sheet.net << " folds to seams " << seams;
  }
}

TEST_P(PrintPaperCube, TheScreensWayRoundFailsForEveryNetButTheSymmetricOnes) {
  int failing = 0;
  for (int page = 1; page <= kNets; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const CutoutReading sheet = read(page);
    ASSERT_GT(sheet.net, 0);
    const std::string seams = folded_seams(sheet, Way::MirrorPrintedDown);
    const auto accepted = accepted_patterns(sheet.net);
    const bool passes =
        std::find(accepted.begin(), accepted.end(), seams) != accepted.end();
    EXPECT_EQ(passes, kSymmetricNets.contains(sheet.net)) << seams;
    failing += !passes;
  }
  EXPECT_EQ(failing, kNets - static_cast<int>(kSymmetricNets.size()));
}

TEST_P(PrintPaperCube, EachNetCarriesItsNumberOnAFaceOtherThanTheBase) {
  for (int page = 1; page <= kNets; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const CutoutReading sheet = read(page);
    ASSERT_TRUE(sheet.number_square.has_value());
    EXPECT_NE(*sheet.number_square, sheet.base);
  }
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintPaperCube,
                         ::testing::Values(SheetSize{"a4", 40},
                                           SheetSize{"b5", 30}),
                         print_test::sheet_size_name);

}  // namespace
