// The page comparison on deliberately wrong pages: what it reports and the
// pictures it writes.
#include "tests/support/page_compare.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "screen/page.h"
#include "screen/palette.h"
#include "screen/primitives.h"

namespace {

namespace fs = std::filesystem;
using screen::kPageHeight;
using screen::kPageWidth;
using screen::Page;
using testing_support::pages_match;

// Rows follow each other without padding, three bytes to a pixel. A width of 0 means that nothing
// was read, so the tests assert the width before they look at pixels.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  const std::uint8_t* at(int x, int y) const {
    // In a picture 640 wide, (20, 150) is pixel 96,020 and starts at byte 288,060. The position is
    // not checked against the size.
    return &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
  }
};

// An RGB PNG read back; an empty picture when it cannot be read.
Picture read_png(const fs::path& path) {
  // The simplified libpng interface wants the structure zeroed and its version set before the
  // first call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  // The format has to be chosen between the two read calls: it tells libpng what to convert to,
  // and PNG_IMAGE_SIZE depends on it. A page of 640 by 480 needs 921,600 bytes.
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  // The 0 is the row stride and asks for tightly packed rows, which is the layout that at() counts
  // on.
  if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) ==
      0) {
    return {};
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

// The picture holds RGB values and the page holds palette indices, so an index is looked up before
// the comparison. The match is exact, which works because PNG loses nothing.
bool shows_palette_colour(const Picture& picture, int x, int y, int index) {
  const screen::Rgb& c = screen::kPalette[index];
  const std::uint8_t* p = picture.at(x, y);
  return p[0] == c.r && p[1] == c.g && p[2] == c.b;
}

bool is_marked(const Picture& picture, int x, int y) {
  const std::uint8_t* p = picture.at(x, y);
  return p[0] == testing_support::kMismatchRgb[0] &&
         p[1] == testing_support::kMismatchRgb[1] &&
         p[2] == testing_support::kMismatchRgb[2];
}

// A page with something on it, and a copy with three pixels wrong.
struct WrongPage : ::testing::Test {
  // The three pixels are given colours other than those drawn there: 4 in a box filled with 9, and
  // 11 and 15 on a background of 0. Their positions in the array are row times page width plus
  // column.
  void SetUp() override {
    screen::draw_line(*expected, 100, 100, 300, 200, 9,
                      screen::LineMode::FilledBox, 9);
    screen::draw_circle(*expected, 400, 300, 50, 13);
    *actual = *expected;
    actual->pixels[150 * kPageWidth + 120] = 4;   // inside the box
    actual->pixels[150 * kPageWidth + 20] = 11;   // on the background
    actual->pixels[479 * kPageWidth + 639] = 15;  // the last pixel
  }
  // The pictures of these deliberate failures are looked at, then removed,
  // so that page_failures/ holds only those of real ones.
  void TearDown() override {
    // Failed comparisons are numbered from 1 within a test, and no test of this fixture has more
    // than two.
    for (int comparison : {1, 2}) {
      fs::remove_all(testing_support::failure_folder(comparison));
    }
  }
  std::unique_ptr<Page> expected = std::make_unique<Page>();
  std::unique_ptr<Page> actual = std::make_unique<Page>();
};

TEST_F(WrongPage, ReportsTheCountAndTheFirstMismatchWithBothColours) {
  const testing_support::PageMismatch m =
      testing_support::find_mismatch(*expected, *actual);
  EXPECT_EQ(m.count, 3);
  // Reading order: row 150 from the left, so x 20 before x 120.
  EXPECT_EQ(m.x, 20);
  EXPECT_EQ(m.y, 150);
  EXPECT_EQ(m.expected, 0);
  EXPECT_EQ(m.actual, 11);

  // The result is kept, not just asserted on, because the message it carries is examined next.
  const ::testing::AssertionResult result = pages_match(*expected, *actual);
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("3 pixels differ; first at (20, 150): expected 0, "
                         "got 11"),
            std::string::npos)
      << message;
  // The message must give the full path of each picture, so that whoever reads a failed run can
  // open them.
  const fs::path folder = testing_support::failure_folder(1);
  for (const char* name : {"expected.png", "actual.png", "diff.png"}) {
    EXPECT_NE(message.find((folder / name).string()), std::string::npos)
        << name << " not named in: " << message;
  }
}

TEST_F(WrongPage, WritesTheExpectedPageTheActualPageAndTheirDiff) {
  // This comparison is also what writes the pictures, so it has to come before they are read.
  ASSERT_FALSE(pages_match(*expected, *actual));
  const fs::path folder = testing_support::failure_folder(1);
  const Picture want = read_png(folder / "expected.png");
  const Picture got = read_png(folder / "actual.png");
  const Picture diff = read_png(folder / "diff.png");
  // A picture that could not be read has size 0 and stops the test here, before the loops reach
  // into its empty pixels.
  for (const Picture* p : {&want, &got, &diff}) {
    ASSERT_EQ(p->width, kPageWidth);
    ASSERT_EQ(p->height, kPageHeight);
  }
  int marked = 0;
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      ASSERT_TRUE(shows_palette_colour(want, x, y, expected->at(x, y)))
          << x << ", " << y;
      ASSERT_TRUE(shows_palette_colour(got, x, y, actual->at(x, y)))
          << x << ", " << y;
      const bool differs = expected->at(x, y) != actual->at(x, y);
      // Checked in both directions: a differing pixel must be marked, and neither the halo nor the
      // dimmed page may contain the mark's colour.
      ASSERT_EQ(is_marked(diff, x, y), differs) << x << ", " << y;
      marked += differs;
    }
  }
  EXPECT_EQ(marked, 3);
  // Around a differing pixel, a halo; elsewhere the expected page, dimmed.
  const std::uint8_t* halo = diff.at(20 + testing_support::kHaloReach, 150);
  // The pixel looked at lies kHaloReach to the right of the wrong one at (20, 150), so the halo
  // must extend that far.
  EXPECT_EQ(halo[0], testing_support::kHaloRgb[0]);
  // This point lies in the box, 80 pixels from the nearest wrong one, and must show a third of
  // colour 9, rounded down.
  const std::uint8_t* box = diff.at(200, 150);
  EXPECT_EQ(box[2], screen::kPalette[9].b / 3);
}

TEST_F(WrongPage, EachFailedComparisonOfATestHasItsOwnPictures) {
  ASSERT_FALSE(pages_match(*expected, *actual));
  Page other = *expected;
  other.pixels[0] = 7;
  ASSERT_FALSE(pages_match(*expected, other));
  // Both folders are read after the second failure, so the first set must have survived it. Each
  // diff has to show its own mark and lack the other's.
  const Picture first =
      read_png(testing_support::failure_folder(1) / "diff.png");
  const Picture second =
      read_png(testing_support::failure_folder(2) / "diff.png");
  ASSERT_EQ(second.width, kPageWidth);
  EXPECT_TRUE(is_marked(second, 0, 0));
  EXPECT_FALSE(is_marked(second, 20, 150));
  ASSERT_EQ(first.width, kPageWidth);
  EXPECT_FALSE(is_marked(first, 0, 0));
  EXPECT_TRUE(is_marked(first, 20, 150));
}

TEST_F(WrongPage, SkippedPixelsAreNeitherCountedNorMarked) {
  // The left half holds the wrong pixels at x 20 and x 120, which leaves the last pixel of the
  // page as the first and only mismatch.
  const auto skip_left_half = [](int x, int) { return x < kPageWidth / 2; };
  const ::testing::AssertionResult result =
      pages_match(*expected, *actual, skip_left_half);
  ASSERT_FALSE(result);
  EXPECT_NE(
      std::string(result.message())
          .find("1 pixels differ; first at (639, 479): expected 0, got 15"),
      std::string::npos)
      << result.message();
  const Picture diff =
      read_png(testing_support::failure_folder(1) / "diff.png");
  ASSERT_EQ(diff.width, kPageWidth);
  EXPECT_FALSE(is_marked(diff, 20, 150));
  EXPECT_FALSE(is_marked(diff, 120, 150));
  EXPECT_TRUE(is_marked(diff, 639, 479));
  // With exactly the three wrong pixels skipped, the pages count as equal.
  EXPECT_TRUE(pages_match(*expected, *actual, [](int x, int y) {
    return (y == 150 && (x == 20 || x == 120)) || (x == 639 && y == 479);
  }));
}

TEST_F(WrongPage, APictureThatCannotBeWrittenIsReportedNotHidden) {
  const fs::path blocked =
      fs::path(CUBENETS_BINARY_DIR) / "page_compare_test_blocked";
  // Whatever an earlier run left at this path would keep the plain file from being created.
  fs::remove_all(blocked);
  fs::create_directories(blocked.parent_path());
  std::FILE* file = std::fopen(blocked.c_str(), "w");  // a file, not a folder
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  // A folder cannot be made beneath a plain file, so the writing must fail; the returned text then
  // says what went wrong and names the path.
  const std::optional<std::string> failed =
      testing_support::write_page_pictures(blocked / "pictures", *expected,
                                           *actual);
  ASSERT_TRUE(failed.has_value());
  EXPECT_NE(failed->find("page_compare_test_blocked"), std::string::npos)
      << *failed;
  fs::remove(blocked);
}

TEST(PageCompare, EqualPagesMatchAndWriteNothing) {
  auto page = std::make_unique<Page>();
  screen::draw_line(*page, 10, 10, 20, 20, 5, screen::LineMode::FilledBox, 5);
  const fs::path folder = testing_support::failure_folder(1);
  // Pictures from an earlier run would look like output of this comparison, so they are removed
  // first.
  fs::remove_all(folder);
  EXPECT_TRUE(pages_match(*page, *page));
  EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
