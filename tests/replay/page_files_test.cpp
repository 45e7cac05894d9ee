// Page files read back, and the writability check that leaves no trace.
#include "tools/replay/page_files.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screen/page.h"
#include "screen/palette.h"

namespace {

namespace fs = std::filesystem;

// A fresh, empty folder for one test.
fs::path scratch(const std::string& name) {
  fs::path dir = fs::path(REPLAY_TEST_OUTPUT_DIR) / name;
  // Clears what an earlier run left behind. Each caller needs a name of its own, or one test would
  // wipe another's files.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every colour index in bands, so a misplaced row or column shows.
screen::Page striped_page() {
  // Bands are 7 pixels wide and 5 high, and the index wraps after 15: (6, 0) holds 0, (7, 0) and
  // (0, 5) hold 1, (112, 0) holds 0 again.
  screen::Page page;
  for (int y = 0; y < screen::kPageHeight; ++y)
    for (int x = 0; x < screen::kPageWidth; ++x)
      page.pixels[y * screen::kPageWidth + x] =
          static_cast<std::uint8_t>((x / 7 + y / 5) % 16);
  return page;
}

TEST(ReplayPageFiles, PgmHoldsTheHeaderAndOneIndexBytePerPixel) {
  const fs::path file = scratch("pgm") / "page.pgm";
  const screen::Page page = striped_page();
  // The writers' result tests false on success and true when it carries a reason.
  ASSERT_FALSE(replay::write_pgm(file.string(), page));

  const std::string bytes = read_all(file);
  const std::string header = "P5\n640 480\n15\n";
  // 14 header bytes and 307200 pixels make 307214. Fatal because the three-iterator std::equal
  // below trusts bytes to be long enough.
  ASSERT_EQ(bytes.size(), header.size() + 640u * 480u);
  EXPECT_EQ(bytes.substr(0, header.size()), header);
  EXPECT_TRUE(std::equal(page.pixels.begin(), page.pixels.end(),
                         bytes.begin() + header.size(),
                         [](std::uint8_t a, char b) {
                           return a == static_cast<std::uint8_t>(b);
                         }));
}

TEST(ReplayPageFiles, PngShowsEachPixelInItsPaletteColour) {
  const fs::path file = scratch("png") / "page.png";
  const screen::Page page = striped_page();
  ASSERT_FALSE(replay::write_png(file.string(), page));

  png_image image{};
  // libpng's simplified API wants the version set and the rest zeroed before the read begins.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  // Must be set between begin and finish: PNG_IMAGE_SIZE depends on it, and finish converts the
  // palette image to three bytes per pixel, giving 921600 in all.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, which is why pixel i starts at rgb[3 * i].
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));

  // Counts mismatches so that a bad file gives one failure, not up to 307200.
  int wrong = 0;
  for (std::size_t i = 0; i < page.pixels.size(); ++i) {
    const screen::Rgb& want = screen::kPalette[page.pixels[i]];
    if (rgb[3 * i] != want.r || rgb[3 * i + 1] != want.g ||
        rgb[3 * i + 2] != want.b)
      ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(ReplayPageFiles, WritesReportWhyTheyFailed) {
  // scratch() creates just "fail"; the folders below it don't exist, so the open itself fails.
  const fs::path missing = scratch("fail") / "no" / "such" / "page.pgm";
  const screen::Page page;
  EXPECT_TRUE(replay::write_pgm(missing.string(), page));
  EXPECT_TRUE(replay::write_png(missing.string(), page));
  // A device that accepts the open but not the data.
  if (fs::exists("/dev/full")) {
    // Writes to this Linux device fail for lack of space. With buffered output that may surface
    // only at the flush or close, so the writers have to check those too.
    EXPECT_TRUE(replay::write_pgm("/dev/full", page));
    EXPECT_TRUE(replay::write_png("/dev/full", page));
  }
}

TEST(ReplayPageFiles, CheckingANewFileLeavesNothingBehind) {
  const fs::path dir = scratch("check_new");
  const fs::path file = dir / "new.pgm";
  EXPECT_FALSE(replay::check_writable(file.string()));
  EXPECT_FALSE(fs::exists(file));
  // Also catches a probe file left under some other name.
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST(ReplayPageFiles, CheckingAnExistingFileKeepsItsContents) {
  const fs::path file = scratch("check_existing") / "old.pgm";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the check runs.
  std::ofstream(file) << "keep me";
  EXPECT_FALSE(replay::check_writable(file.string()));
  EXPECT_EQ(read_all(file), "keep me");
}

TEST(ReplayPageFiles, CheckingRefusesMissingFoldersAndFolders) {
  const fs::path dir = scratch("check_refused");
  EXPECT_TRUE(replay::check_writable((dir / "missing" / "a.pgm").string()));
  EXPECT_TRUE(replay::check_writable(dir.string()));
  // The refused check must not have created the "missing" folder either.
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
