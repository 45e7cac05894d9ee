// Finding where two pages differ, and writing them and their diff as PNG.
#include "tests/support/page_compare.h"

#include <png.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "screen/palette.h"

namespace testing_support {
namespace {

using Rgb = std::vector<std::uint8_t>;

constexpr int kPixels = screen::kPageWidth * screen::kPageHeight;

// Turns each palette index into three bytes, row after row without padding, which is the layout
// write_png hands to libpng. The mask keeps the lookup within entries 0 to 15, while the
// comparisons use the unmasked values.
Rgb page_rgb(const screen::Page& page) {
  Rgb rgb(static_cast<std::size_t>(kPixels) * 3);
  for (int i = 0; i < kPixels; ++i) {
    const screen::Rgb& c = screen::kPalette[page.pixels[i] & 15];
    rgb[3 * i] = c.r;
    rgb[3 * i + 1] = c.g;
    rgb[3 * i + 2] = c.b;
  }
  return rgb;
}

// Does no bounds check: x and y must lie on the page, which diff_rgb ensures by clamping its halo
// ranges.
void paint(Rgb& rgb, int x, int y, const std::uint8_t (&colour)[3]) {
  std::uint8_t* pixel = &rgb[3 * (y * screen::kPageWidth + x)];
  for (int k = 0; k < 3; ++k) pixel[k] = colour[k];
}

// Works in two passes: the first records every differing pixel, the second paints over the dimmed
// expected page. Looking neighbours up in that record keeps a halo from covering another mismatch,
// whatever the painting order.
Rgb diff_rgb(const screen::Page& expected, const screen::Page& actual,
             const PixelFilter& skip) {
  Rgb rgb = page_rgb(expected);
  // Integer division takes 255 down to 85, so no dimmed pixel can be mistaken for the halo's red
  // of 110 or the mismatch's 255.
  for (std::uint8_t& channel : rgb) channel /= 3;
  std::vector<bool> differs(kPixels);
  for (int y = 0; y < screen::kPageHeight; ++y) {
    for (int x = 0; x < screen::kPageWidth; ++x) {
      // An empty filter must be tested before it is called, since calling an empty std::function
      // throws.
      differs[y * screen::kPageWidth + x] =
          expected.at(x, y) != actual.at(x, y) && !(skip && skip(x, y));
    }
  }
  for (int y = 0; y < screen::kPageHeight; ++y) {
    for (int x = 0; x < screen::kPageWidth; ++x) {
      if (!differs[y * screen::kPageWidth + x]) continue;
      // The halo is a square of 9 by 9 pixels cut off at the page edges: for x = 2 the columns run
      // from 0 to 6. Pixels left out by the filter can still take the halo colour.
      for (int hy = std::max(0, y - kHaloReach);
           hy <= std::min(screen::kPageHeight - 1, y + kHaloReach); ++hy) {
        for (int hx = std::max(0, x - kHaloReach);
             hx <= std::min(screen::kPageWidth - 1, x + kHaloReach); ++hx) {
          if (!differs[hy * screen::kPageWidth + hx]) {
            paint(rgb, hx, hy, kHaloRgb);
          }
        }
      }
      paint(rgb, x, y, kMismatchRgb);
    }
  }
  return rgb;
}

std::optional<std::string> write_png(const std::filesystem::path& path,
                                     const Rgb& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = screen::kPageWidth;
  image.height = screen::kPageHeight;
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 tells libpng that rows are tightly packed, and the null pointer that there
  // is no colour map. A result of 0 means failure.
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0,
                              nullptr) == 0) {
    std::string reason = image.message;
    png_image_free(&image);
    // Leaves no half-written picture behind; a file that was never created is not an error here.
    std::filesystem::remove(path);
    return "cannot write " + path.string() + ": " + reason;
  }
  return std::nullopt;
}

// A test's name as a file name: parameterised names hold slashes.
std::string file_name_of(std::string name) {
  // A slash left in the name would be read as a subfolder: "Nets/Draw.Page/3" becomes
  // "Nets_Draw.Page_3".
  for (char& c : name) {
    if (c == '/' || c == ' ') c = '_';
  }
  return name;
}

}  // namespace

PageMismatch find_mismatch(const screen::Page& expected,
                           const screen::Page& actual,
                           const PixelFilter& skip) {
  PageMismatch mismatch;
  for (int y = 0; y < screen::kPageHeight; ++y) {
    for (int x = 0; x < screen::kPageWidth; ++x) {
      if (skip && skip(x, y)) continue;
      if (expected.at(x, y) == actual.at(x, y)) continue;
      // The old count is 0 only at the first difference, so the position and colours are stored
      // once while the counting goes on over the whole page.
      if (mismatch.count++ == 0) {
        mismatch.x = x;
        mismatch.y = y;
        mismatch.expected = expected.at(x, y);
        mismatch.actual = actual.at(x, y);
      }
    }
  }
  return mismatch;
}

std::optional<std::string> write_page_pictures(
    const std::filesystem::path& folder, const screen::Page& expected,
    const screen::Page& actual, const PixelFilter& skip) {
  // With the error code passed in, failure comes back as a reason instead of an exception, and a
  // folder that already exists is no error.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return "cannot make " + folder.string() + ": " + error.message();
  }
  // The first failure ends the work, so pictures written before it stay in the folder.
  if (auto failed = write_png(folder / "expected.png", page_rgb(expected))) {
    return failed;
  }
  if (auto failed = write_png(folder / "actual.png", page_rgb(actual))) {
    return failed;
  }
  return write_png(folder / "diff.png", diff_rgb(expected, actual, skip));
}

std::filesystem::path failure_folder(int comparison) {
  const ::testing::TestInfo* test =
      ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test == nullptr ? std::string("outside_a_test")
                                     : std::string(test->test_suite_name()) +
                                           "." + test->name();
  name = file_name_of(name);
  // The first failure has no suffix; the second one's folder ends in "-2".
  if (comparison > 1) name += "-" + std::to_string(comparison);
  return std::filesystem::path(CUBENETS_PAGE_FAILURES_DIR) / name;
}

::testing::AssertionResult pages_match(const screen::Page& expected,
                                       const screen::Page& actual,
                                       const PixelFilter& skip) {
  const PageMismatch m = find_mismatch(expected, actual, skip);
  if (m.count == 0) return ::testing::AssertionSuccess();

  // Each failed comparison of a test gets its own folder, made anew.
  static std::map<std::string, int> failures_of_test;
  const ::testing::TestInfo* test =
      ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string key =
      test == nullptr ? ""
                      : std::string(test->test_suite_name()) + test->name();
  // The count goes up before use, so numbering starts at 1. It lives as long as the process, so a
  // test repeated in the same run continues its numbers.
  const std::filesystem::path folder = failure_folder(++failures_of_test[key]);
  std::error_code ignored;
  // Clears pictures left by an earlier run, but only when a comparison fails again. An error can
  // be ignored because writing the pictures reports its own.
  std::filesystem::remove_all(folder, ignored);

  std::ostringstream out;
  out << m.count << " pixels differ; first at (" << m.x << ", " << m.y
      << "): expected " << m.expected << ", got " << m.actual;
  // Trouble with the pictures is only added to the message; the mismatch itself is still reported
  // as the failure.
  if (auto failed = write_page_pictures(folder, expected, actual, skip)) {
    out << "\n  no pictures: " << *failed;
  } else {
    out << "\n  expected page: " << (folder / "expected.png").string()
        << "\n  actual page:   " << (folder / "actual.png").string()
        << "\n  diff:          " << (folder / "diff.png").string()
        << " (differing pixels in red)";
  }
  return ::testing::AssertionFailure() << out.str();
}

}  // namespace testing_support
