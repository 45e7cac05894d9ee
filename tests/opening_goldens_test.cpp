// The kept pages of every net's filled opening (tests/replay/golden/
// aids_opening_nets) against the program itself: the last frame is the page
// the plain program shows at the right answer, the first and the middle
// ones are not.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "screen/page.h"
#include "screen/palette.h"
#include "tests/support/page_compare.h"
#include "tests/support/right_answer_pages.h"

namespace {

namespace fs = std::filesystem;

// Decodes the kept PNGs of nets 1 to 11 back into pages of palette indices and holds them against
// the page that right_answer_pages gives with default options. read_kept records its own test
// failure and returns null when a file can't be used, so the test asserts on all three pages
// before it dereferences them.
const fs::path kKept =
    fs::path(CUBENETS_SOURCE_DIR) / "tests/replay/golden/aids_opening_nets";

// A kept page: a 640 × 480 PNG in the palette's colours.
std::unique_ptr<screen::Page> read_kept(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    ADD_FAILURE() << file << ": " << image.message;
    return nullptr;
  }
  // Setting the format before the size is computed makes libpng convert to three bytes a pixel,
  // which the 3 * i indexing below relies on.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // The buffer is sized from the file's own header, so decoding fits whatever the dimensions. The
  // size check must still come before the loop, which runs over a full page and would read past
  // the end of a smaller image's bytes.
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) ||
      image.width != screen::kPageWidth ||
      image.height != screen::kPageHeight) {
    ADD_FAILURE() << file << ": not a 640 x 480 PNG";
    png_image_free(&image);
    return nullptr;
  }
  auto page = std::make_unique<screen::Page>();
  for (std::size_t i = 0; i < page->pixels.size(); ++i) {
    const std::uint8_t* c = &rgb[3 * i];
    const auto found =
        std::find_if(screen::kPalette.begin(), screen::kPalette.end(),
                     [c](const screen::Rgb& p) {
                       return p.r == c[0] && p.g == c[1] && p.b == c[2];
                     });
    if (found == screen::kPalette.end()) {
      ADD_FAILURE() << file << ": pixel " << i << " is no palette colour";
      return nullptr;
    }
    // The position in the palette is the pixel value: a colour first found in the third entry is
    // stored as 2.
    page->pixels[i] =
        static_cast<std::uint8_t>(found - screen::kPalette.begin());
  }
  return page;
}

TEST(OpeningGoldens, TheLastFrameIsThePlainRightAnswerPage) {
  for (int net = 1; net <= 11; ++net) {
    const std::string name = "net" + std::to_string(net);
    SCOPED_TRACE(name);
    const testing_support::RightAnswerPages plain =
        testing_support::right_answer_pages(game::Options{}, net, {});
    ASSERT_TRUE(plain.answered);
    const auto last = read_kept(kKept / (name + "_last.png"));
    const auto first = read_kept(kKept / (name + "_first.png"));
    const auto middle = read_kept(kKept / (name + "_middle.png"));
    ASSERT_TRUE(last && first && middle);
    EXPECT_TRUE(testing_support::pages_match(*plain.answered, *last));
    // These two guard against a kept set that merely holds the final page three times.
    EXPECT_NE(plain.answered->pixels, first->pixels);
    EXPECT_NE(plain.answered->pixels, middle->pixels);
  }
}

}  // namespace
