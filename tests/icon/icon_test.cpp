// The icon: net 5's squares at every size, crisp, and its files read back.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "figures/thumbnail_table.h"
#include "platform/icon_picture.h"
#include "screen/palette.h"
#include "tools/icon/icon_files.h"

namespace {

using icon::IconImage;
using icon::IconLayout;
using icon::Rgba;

// Alpha is 255 because comparisons cover all four channels, so a pixel of the right colour that is
// even slightly transparent does not match.
Rgba opaque(int index) {
  const screen::Rgb& c = screen::kPalette[index];
  return {c.r, c.g, c.b, 255};
}

// Colour channels are zero too, so a transparent pixel with leftover colour in it counts as wrong.
constexpr Rgba kClear{0, 0, 0, 0};

// The squares (column, row) of the icon's net, from its thumbnail's boxes.
std::set<std::pair<int, int>> net_squares() {
  const figures::Thumbnail& t = figures::kThumbnails[icon::kIconNet - 1];
  const int s = figures::kThumbnailSquare;
  std::set<std::pair<int, int>> squares;
  for (const figures::PageBox& box : t.outlines) {
    // Box edges are page coordinates: taking off the origin and dividing by the square's side
    // turns them into grid columns, with the right edge exclusive. With a side of 10, a box from
    // 10 to 40 past the origin gives columns 1, 2 and 3. The set absorbs a square that two boxes
    // share.
    for (int c = (box.left - t.origin.x) / s; c < (box.right - t.origin.x) / s;
         ++c) {
      for (int r = (box.top - t.origin.y) / s;
           r < (box.bottom - t.origin.y) / s; ++r) {
        squares.insert({c, r});
      }
    }
  }
  return squares;
}

std::pair<int, int> base_square() {
  const figures::Thumbnail& t = figures::kThumbnails[icon::kIconNet - 1];
  const int s = figures::kThumbnailSquare;
  // The fill is taken to begin one pixel inside its outline, so the 1 steps back to the grid line
  // before dividing.
  return {(t.base_fill.left - 1 - t.origin.x) / s,
          (t.base_fill.top - 1 - t.origin.y) / s};
}

class IconSizes : public testing::TestWithParam<int> {};

// googletest needs a distinct name for each parameter, so a size may appear only once in the list.
INSTANTIATE_TEST_SUITE_P(Every, IconSizes, testing::ValuesIn(icon::kIconSizes),
                         [](const auto& info) {
                           return std::to_string(info.param) + "px";
                         });

TEST_P(IconSizes, ShowsTheNetsSquaresWithItsBaseFacePainted) {
  const int size = GetParam();
  const IconImage image = icon::draw_icon(size);
  ASSERT_EQ(image.size, size);
  // Fatal, because the reads below rely on a full square of pixels.
  ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(size * size));
  const IconLayout l = icon::icon_layout(size);
  ASSERT_EQ(net_squares().size(), 6u);
  for (int c = 0; c < l.columns; ++c) {
    for (int r = 0; r < l.rows; ++r) {
      // Samples the middle of the cell, away from the outlines: with left 2 and squares of 3,
      // column 1 is read at 2 + 3 + 1 = 6.
      const int x = l.left + c * l.square + l.square / 2;
      const int y = l.top + r * l.square + l.square / 2;
      const bool in_net = net_squares().count({c, r}) == 1;
      const Rgba want = !in_net                            ? kClear
                        : std::pair{c, r} == base_square() ? opaque(3)
                                                           : opaque(0);
      EXPECT_EQ(image.at(x, y), want) << "square (" << c << ", " << r << ")";
    }
  }
}

TEST_P(IconSizes, OutlinesEverySideOfTheNetInWhite) {
  const int size = GetParam();
  const IconImage image = icon::draw_icon(size);
  const IconLayout l = icon::icon_layout(size);
  for (const auto& [c, r] : net_squares()) {
    const int left = l.left + c * l.square;
    const int top = l.top + r * l.square;
    const int mid = l.square / 2;
    // The far sides lie on the next square's grid line, so a side shared by two squares is checked
    // from both, and folds must be white as well.
    for (const auto& [x, y] :
         {std::pair{left, top + mid}, std::pair{left + l.square, top + mid},
          std::pair{left + mid, top}, std::pair{left + mid, top + l.square}}) {
      EXPECT_EQ(image.at(x, y), opaque(15))
          << "side of square (" << c << ", " << r << ") at " << x << ", " << y;
    }
  }
}

TEST_P(IconSizes, IsCentredWithOnlyTransparencyAround) {
  const int size = GetParam();
  const IconImage image = icon::draw_icon(size);
  const IconLayout l = icon::icon_layout(size);
  // An outline is centred on its grid line and reaches this far to either side, so the drawing
  // spans left - half to right + half.
  const int half = l.line / 2;
  const int right = l.left + l.columns * l.square;
  const int bottom = l.top + l.rows * l.square;
  // Opposite margins may differ by one pixel, since an odd remainder cannot be split evenly: 13
  // drawn pixels in 16 leave 1 and 2.
  EXPECT_LE(std::abs((l.left - half) - (size - 1 - right - half)), 1);
  EXPECT_LE(std::abs((l.top - half) - (size - 1 - bottom - half)), 1);
  EXPECT_GE(l.left - half, 0);
  EXPECT_LT(right + half, size);
  // Gathers the distinct colours of the whole image. A blended edge pixel would add a fifth entry,
  // and a missing colour would leave fewer than four.
  const std::set<Rgba, bool (*)(const Rgba&, const Rgba&)> seen(
      image.pixels.begin(), image.pixels.end(),
      [](const Rgba& a, const Rgba& b) {
        return std::tie(a.r, a.g, a.b, a.a) < std::tie(b.r, b.g, b.b, b.a);
      });
  EXPECT_EQ(seen.size(), 4u) << "transparent, black, orange and white only";
  for (const Rgba& p : seen) {
    EXPECT_TRUE(p == kClear || p == opaque(0) || p == opaque(3) ||
                p == opaque(15));
  }
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool outside = x < l.left - half || x > right + half ||
                           y < l.top - half || y > bottom + half;
      if (outside) {
        ASSERT_EQ(image.at(x, y), kClear) << x << ", " << y;
      }
    }
  }
}

TEST_P(IconSizes, DrawsOutlinesAsThickAsTheLayoutSays) {
  const int size = GetParam();
  const IconImage image = icon::draw_icon(size);
  const IconLayout l = icon::icon_layout(size);
  // Across the grid line on the left of the base square, at its middle.
  const auto [c, r] = base_square();
  const int y = l.top + r * l.square + l.square / 2;
  const int line_x = l.left + c * l.square;
  int white = 0;
  // The window is wider than the outline, so one drawn too thick raises the count: for a line of 3
  // it spans 7 pixels, of which 3 must be white. Near the image's left edge it can start below
  // zero, hence the guard.
  for (int x = line_x - l.line; x <= line_x + l.line; ++x) {
    if (x >= 0 && image.at(x, y) == opaque(15)) ++white;
  }
  EXPECT_EQ(white, l.line);
  // Only an odd thickness has the same number of pixels on both sides of its grid line.
  EXPECT_EQ(l.line % 2, 1);
  EXPECT_GE(l.square - l.line, 2) << "every square keeps an inside";
}

TEST(IconLayout, GrowsTheOutlinesOnlyWhereTheSquaresAreLarge) {
  EXPECT_EQ(icon::icon_layout(16).line, 1);
  EXPECT_EQ(icon::icon_layout(64).line, 1);
  EXPECT_EQ(icon::icon_layout(128).line, 3);
  EXPECT_EQ(icon::icon_layout(256).line, 5);
}

TEST(DrawIcon, RefusesSizesOutsideItsRange) {
  EXPECT_THROW(icon::draw_icon(15), std::invalid_argument);
  EXPECT_THROW(icon::draw_icon(257), std::invalid_argument);
}

// Uses EXPECT throughout because googletest's ASSERT macros cannot be used in a function that
// returns a value.
std::vector<Rgba> decode_png(const std::vector<unsigned char>& bytes,
                             int size) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(
      png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
      << png.message;
  EXPECT_EQ(png.width, static_cast<unsigned>(size));
  EXPECT_EQ(png.height, static_cast<unsigned>(size));
  // Has to be set between the two read calls: the first fills in the header, the second converts
  // to this format. The pixels land directly in the vector, which relies on Rgba being four bytes
  // in the order r, g, b, a.
  png.format = PNG_FORMAT_RGBA;
  std::vector<Rgba> pixels(static_cast<std::size_t>(size) * size);
  EXPECT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr))
      << png.message;
  return pixels;
}

TEST(IconFiles, PngHoldsTheImageExactly) {
  for (int size : icon::kIconSizes) {
    const IconImage image = icon::draw_icon(size);
    EXPECT_EQ(decode_png(icon::png_bytes(image), size), image.pixels)
        << size << " px";
  }
}

// Reads four bytes, lowest first: 0, 1, 0, 0 gives 256. The top byte is widened to unsigned before
// its shift so that it cannot run into an int's sign bit.
std::uint32_t read32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
         static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(IconFiles, IcoHoldsEverySizeAsBitmapOrPng) {
  std::vector<IconImage> images;
  for (int size : icon::kIconSizes) images.push_back(icon::draw_icon(size));
  const std::vector<unsigned char> ico = icon::ico_bytes(images);
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(ico[2] | ico[3] << 8, 1) << "type: icon";
  ASSERT_EQ(ico[4] | ico[5] << 8, static_cast<int>(images.size()));
  for (std::size_t i = 0; i < images.size(); ++i) {
    const IconImage& image = images[i];
    // The directory follows a 6-byte header with 16 bytes per image, so the second entry starts at
    // 22. Entries must come in the order the images were passed.
    const std::size_t entry = 6 + 16 * i;
    const int size = image.size;
    // One byte cannot hold 256, so the format writes that side as 0.
    EXPECT_EQ(ico[entry] == 0 ? 256 : ico[entry], size);
    EXPECT_EQ(ico[entry + 1] == 0 ? 256 : ico[entry + 1], size);
    const std::uint32_t length = read32(ico, entry + 8);
    const std::uint32_t offset = read32(ico, entry + 12);
    // Must hold before the body is cut out, or the iterators would run past the end of the file.
    ASSERT_LE(offset + length, ico.size());
    const std::vector<unsigned char> body(ico.begin() + offset,
                                          ico.begin() + offset + length);
    if (size == 256) {
      EXPECT_EQ(decode_png(body, size), image.pixels);
      continue;
    }
    ASSERT_EQ(read32(body, 0), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(read32(body, 4), static_cast<std::uint32_t>(size));
    // The header's height counts the colour rows and the mask rows together, so a 16 px image says
    // 32.
    EXPECT_EQ(read32(body, 8), static_cast<std::uint32_t>(2 * size));
    // The mask has one bit per pixel, with rows padded to 4 bytes: 16 px takes 4 bytes, 48 px
    // takes 8.
    const std::size_t mask_row = (size + 31) / 32 * 4;
    ASSERT_EQ(body.size(), 40 + 4u * size * size + mask_row * size);
    for (int y = 0; y < size; ++y) {
      const int row = size - 1 - y;  // rows from the bottom
      for (int x = 0; x < size; ++x) {
        // At 16 px, the top left pixel is in stored row 15 and starts at 40 + 4 * 240 = 1000.
        const std::size_t at =
            40 + 4 * (static_cast<std::size_t>(row) * size + x);
        // Bitmap pixels are stored blue, green, red, alpha.
        const Rgba got{body[at + 2], body[at + 1], body[at], body[at + 3]};
        ASSERT_EQ(got, image.at(x, y)) << size << " px at " << x << ", " << y;
        const std::size_t mask = 40 + 4u * size * size + row * mask_row + x / 8;
        // The leftmost pixel is the highest bit: x = 10 is bit 0x20 of the row's second byte. A
        // set bit must coincide with zero alpha.
        const bool masked = (body[mask] & (0x80 >> (x % 8))) != 0;
        ASSERT_EQ(masked, image.at(x, y).a == 0) << x << ", " << y;
      }
    }
  }
}

TEST(IconFiles, WriteFileLeavesAWholeFileOrNone) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("cubenets-icon-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::vector<unsigned char> bytes = {1, 2, 3, 0, 255};
  const std::string path = (dir / "out.ico").string();
  EXPECT_EQ(icon::write_file(path, bytes), std::nullopt);
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}),
            bytes);
  const std::string missing = (dir / "no-such-folder" / "out.ico").string();
  EXPECT_NE(icon::write_file(missing, bytes), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(missing));
  // A failed write must not leave its partial file behind either.
  EXPECT_FALSE(std::filesystem::exists(missing + ".part"));
  std::filesystem::remove_all(dir);
}

}  // namespace
