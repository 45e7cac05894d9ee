// At the largest square the tool names as fitting, where a net fills its
// sheet's room to the edge, every page still keeps its ink inside all four
// margins.
#include <gtest/gtest.h>

#include <string>

#include "tests/print/page_pixels.h"
#include "tests/print/pdf_tools.h"
#include "tools/print/paper.h"

namespace {

using print_test::Ink;

constexpr int kDpi = 150;
// An inch is 25.4 mm, so at 150 dpi a millimetre is about 5.9 pixels.
constexpr double kPxPerMm = kDpi / 25.4;

// The square size in "at most 52.3 mm fit", the tool's answer to squares
// too large for the paper.
std::string largest_square_named(const std::string& dir,
                                 const std::string& paper) {
  // A 500 mm square is larger than any of the papers tested, so the run is sure to be refused and
  // the message has to name the limit.
  const auto refused = print_test::run_print(
      dir, {"--paper", paper, "--square-mm", "500", "out.pdf"});
  EXPECT_EQ(refused.status, 2) << refused.stderr_text;
  const std::string key = "at most ";
  const std::size_t at = refused.stderr_text.find(key);
  if (at == std::string::npos) {
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // and the empty string stops the calling test.
    ADD_FAILURE() << "no largest square named: " << refused.stderr_text;
    return "";
  }
  const std::size_t from = at + key.size();
  // Takes the text up to the next space, "52.3" in the example, and keeps it as text so that it
  // goes back to the tool exactly as named.
  return refused.stderr_text.substr(from,
                                    refused.stderr_text.find(' ', from) - from);
}

class PrintLargestSquare : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { dir_ = print_test::make_temp_dir(); }
  void TearDown() override { print_test::remove_tree(dir_); }
  std::string dir_;
};

TEST_P(PrintLargestSquare, KeepsEveryPagesInkInsideTheMargins) {
  const std::string missing = print_test::sheet_readers_missing();
  ASSERT_TRUE(missing.empty()) << missing;
  const std::string largest = largest_square_named(dir_, GetParam());
  ASSERT_FALSE(largest.empty());
  std::string error;
  const std::string pdf = print_test::worksheets_pdf(
      {"--paper", GetParam(), "--square-mm", largest}, error);
  ASSERT_FALSE(pdf.empty()) << error;
  const int pages = print_test::page_count(pdf);
  ASSERT_GT(pages, 0);
  // One pixel of slack is left for ink on the margin's edge that rendering spreads or rounds
  // outwards.
  const double margin = print::kMarginMm * kPxPerMm - 1;
  for (int n = 1; n <= pages; ++n) {
    SCOPED_TRACE("squares of " + largest + " mm, page " + std::to_string(n));
    const auto image = print_test::render_page(pdf, n, kDpi, error);
    ASSERT_TRUE(image.has_value()) << error;
    const print_test::Region ink =
        bounds_of(*image, {Ink::BaseFace, Ink::Face, Ink::Tab, Ink::Line});
    // A page without ink has no meaningful box, so it must fail here before the box is compared.
    ASSERT_GT(ink.area, 0);
    EXPECT_GE(ink.box.left, margin);
    EXPECT_GE(ink.box.top, margin);
    // Pixel columns run from 0 to width - 1, so the right margin is measured from the last column.
    EXPECT_LE(ink.box.right, image->width - 1 - margin);
    EXPECT_LE(ink.box.bottom, image->height - 1 - margin);
  }
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintLargestSquare,
                         ::testing::Values("a4", "letter", "b5"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // The paper's name becomes the test's suffix; gtest allows only
                           // letters, digits and underscores there.
                           return info.param;
                         });

}  // namespace
