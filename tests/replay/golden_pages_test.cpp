// Reviewed pages: every case folder of tests/replay/golden run through the
// built tool, each page it writes compared pixel for pixel with the page kept.
//
// A case folder holds its script (script.txt, or script.ref naming a script
// of the tree from the top), the tool's options (an options file, absent for
// none) and the pages, as palette PNGs named like the files the script
// writes; a PGM's page is kept as NAME.pgm.png. A page written with no kept
// page, and a kept page not written, fail like a mismatch; a mismatch tells
// the count of differing pixels and the first, and writes the expected page,
// the actual page and a diff picture to the build folder. The pages are
// renewed by hand only: a page written with none kept is written to the
// build folder too, with the place it would go.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "screen/page.h"
#include "screen/palette.h"
#include "tests/replay/replay_run_support.h"
#include "tests/support/page_compare.h"
#include "tools/replay/page_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGoldenRoot =
    fs::path(CUBENETS_SOURCE_DIR) / "tests/replay/golden";

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  if (!fs::is_directory(kGoldenRoot)) return names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kGoldenRoot))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A page read back from a palette PNG; nullopt (with the reason) when the file
// is not a 640 × 480 PNG of palette colours.
std::optional<screen::Page> read_png_page(const fs::path& file,
                                          std::string& reason) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    reason = image.message;
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  const bool read =
      png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr);
  if (!read || image.width != screen::kPageWidth ||
      image.height != screen::kPageHeight) {
    reason = read ? "not 640 x 480" : image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  screen::Page page;
  for (std::size_t i = 0; i < page.pixels.size(); ++i) {
    const auto* c = &rgb[3 * i];
    const auto found =
        std::find_if(screen::kPalette.begin(), screen::kPalette.end(),
                     [c](const screen::Rgb& p) {
                       return p.r == c[0] && p.g == c[1] && p.b == c[2];
                     });
    if (found == screen::kPalette.end()) {
      reason = "pixel (" + std::to_string(i % screen::kPageWidth) + ", " +
               std::to_string(i / screen::kPageWidth) +
               ") is no colour of the palette";
      return std::nullopt;
    }
    page.pixels[i] =
        static_cast<std::uint8_t>(found - screen::kPalette.begin());
  }
  return page;
}

// A page the tool wrote, as PNG or PGM.
std::optional<screen::Page> read_written_page(const fs::path& file,
                                              std::string& reason) {
  if (file.extension() == ".pgm") {
    screen::Page page;
    if (replay_test::read_pgm(file, page)) return page;
    reason = "not a 640 x 480 PGM";
    return std::nullopt;
  }
  return read_png_page(file, reason);
}

struct Case {
  std::string name;
  fs::path folder;
  fs::path script;
  std::vector<std::string> options;
};

Case load_case(const std::string& name) {
  Case c;
  c.name = name;
  c.folder = kGoldenRoot / name;
  if (fs::exists(c.folder / "script.ref")) {
    std::istringstream ref(read_text(c.folder / "script.ref"));
    std::string path;
    ref >> path;
    c.script = fs::path(CUBENETS_SOURCE_DIR) / path;
  } else {
    c.script = c.folder / "script.txt";
  }
  std::istringstream words(read_text(c.folder / "options"));
  for (std::string word; words >> word;) c.options.push_back(word);
  return c;
}

replay_test::ToolRun run(const Case& c, const fs::path& work) {
  std::string command = "cd '" + work.string() + "' && '" + REPLAY_TOOL + "'";
  for (const std::string& option : c.options) command += " '" + option + "'";
  command += " '" + c.script.string() + "' >stdout.txt 2>stderr.txt";
  replay_test::ToolRun result;
  const int raw = std::system(command.c_str());
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = read_text(work / "stdout.txt");
  result.err = read_text(work / "stderr.txt");
  return result;
}

// The kept page's file name for a page the tool wrote.
std::string kept_name(const fs::path& written) {
  return written.extension() == ".pgm" ? written.filename().string() + ".png"
                                       : written.filename().string();
}

class GoldenPages : public testing::TestWithParam<std::string> {};

TEST_P(GoldenPages, MatchTheReviewedPages) {
  const Case c = load_case(GetParam());
  ASSERT_TRUE(fs::exists(c.script))
      << "the script " << c.script << " is missing";
  const fs::path work = fs::path(REPLAY_TEST_OUTPUT_DIR) / "golden" / c.name;
  fs::remove_all(work);
  fs::create_directories(work / "seen");

  const replay_test::ToolRun result = run(c, work);
  ASSERT_EQ(result.status, 0) << result.err;

  std::set<std::string> kept;
  for (const fs::directory_entry& entry : fs::directory_iterator(c.folder))
    if (entry.path().extension() == ".png")
      kept.insert(entry.path().filename().string());

  std::set<std::string> written;
  for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
    const fs::path& file = entry.path();
    if (file.extension() != ".png" && file.extension() != ".pgm") continue;
    const std::string name = kept_name(file);
    written.insert(name);
    std::string reason;
    const std::optional<screen::Page> actual = read_written_page(file, reason);
    ASSERT_TRUE(actual) << file << ": " << reason;
    const fs::path seen = work / "seen" / name;
    if (!kept.count(name)) {
      replay::write_png(seen.string(), *actual);
      ADD_FAILURE() << c.name << ": no page kept for " << file.filename()
                    << "; look at " << seen
                    << " and, if it is right, copy it to " << c.folder / name;
      continue;
    }
    const std::optional<screen::Page> expected =
        read_png_page(c.folder / name, reason);
    ASSERT_TRUE(expected) << c.folder / name << ": " << reason;
    EXPECT_TRUE(testing_support::pages_match(*expected, *actual))
        << c.name << "/" << name << ", kept in " << c.folder;
  }
  for (const std::string& name : kept)
    EXPECT_TRUE(written.count(name))
        << c.name << ": the script wrote no page for the kept " << name;
  EXPECT_FALSE(kept.empty()) << c.folder << " keeps no pages";
}

INSTANTIATE_TEST_SUITE_P(Replay, GoldenPages, testing::ValuesIn(case_names()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

// The list above comes from the folder: an empty or missing folder must not
// pass as nothing to compare.
TEST(GoldenPageCases, AreThere) {
  EXPECT_FALSE(case_names().empty()) << kGoldenRoot << " holds no cases";
}

}  // namespace
