// Print quality, measured on the rendered pages in colour and in greyscale:
// every text stands out at least 4.5 : 1 from what it is printed on, the
// base face stays marked in black and white on little toner, the cut line is
// clearly heavier than the folds, and the glue letters are at least 2.5 mm
// tall at every square size down to the smallest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/print/contrast.h"
#include "tests/print/cutout_reading.h"
#include "tests/print/pdf_tools.h"

namespace {

using print_test::Image;
using print_test::Render;
using print_test::Rgb;
using print_test::Word;

constexpr int kNets = 11;
constexpr int kPages = 18;
constexpr double kMinContrast = 4.5;
constexpr double kPointsPerInch = 72;

std::string pdf_with(const std::vector<std::string>& args) {
  const std::string missing = print_test::sheet_readers_missing();
  EXPECT_TRUE(missing.empty()) << missing;
  std::string error;
  std::string pdf = print_test::worksheets_pdf(args, error);
  EXPECT_FALSE(pdf.empty()) << error;
  return pdf;
}

Image rendered(const std::string& pdf, int page, int dpi, Render render) {
  std::string error;
  auto image = print_test::render_page(pdf, page, dpi, error, render);
  EXPECT_TRUE(image.has_value()) << "page " << page << ": " << error;
  return image ? *image : Image{};
}

std::uint32_t key(Rgb c) { return c.r << 16 | c.g << 8 | c.b; }
Rgb colour(std::uint32_t k) {
  return {static_cast<std::uint8_t>(k >> 16), static_cast<std::uint8_t>(k >> 8),
          static_cast<std::uint8_t>(k)};
}

std::string hex(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

struct TextContrast {
  Rgb ink, background;
  double ratio;
};

// Within the word's box: the background is its most common colour; the ink
// is, of the colours clearly apart from it and common enough not to be a
// stray pixel, the one furthest from it (the glyphs' solid middle, not their
// anti-aliased edges).
TextContrast measure(const Image& image, const Word& w, int dpi) {
  const double s = dpi / kPointsPerInch;
  const int left = std::max(0, static_cast<int>(std::floor(w.left * s)));
  const int top = std::max(0, static_cast<int>(std::floor(w.top * s)));
  const int right =
      std::min(image.width - 1, static_cast<int>(std::ceil(w.right * s)));
  const int bottom =
      std::min(image.height - 1, static_cast<int>(std::ceil(w.bottom * s)));
  std::map<std::uint32_t, int> counts;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) ++counts[key(image.at(x, y))];
  if (counts.empty()) return {};
  const Rgb background =
      colour(std::max_element(counts.begin(), counts.end(),
                              [](const auto& a, const auto& b) {
                                return a.second < b.second;
                              })
                 ->first);
  int apart = 0;
  for (const auto& [k, n] : counts)
    if (print_test::contrast(colour(k), background) >= 1.25) apart += n;
  TextContrast found{background, background, 1.0};
  for (const auto& [k, n] : counts) {
    if (n < std::max(3.0, 0.02 * apart)) continue;
    const double ratio = print_test::contrast(colour(k), background);
    if (ratio > found.ratio) found = {colour(k), background, ratio};
  }
  return found;
}

// One page of the default sheets, or of the sheets at the smallest squares
// (where the letters sit closest to the lines), in colour or in grey.
struct PageCase {
  int square_mm;
  int page;
  Render render;
};

// A failing case names itself: "25 mm squares, page 3 in grey".
void PrintTo(const PageCase& c, std::ostream* os) {
  *os << c.square_mm << " mm squares, page " << c.page << " in "
      << (c.render == Render::Grey ? "grey" : "colour");
}

std::string page_case_name(const ::testing::TestParamInfo<PageCase>& info) {
  return std::to_string(info.param.square_mm) + "mm_page" +
         std::to_string(info.param.page) +
         (info.param.render == Render::Grey ? "_grey" : "_colour");
}

class PrintContrast : public ::testing::TestWithParam<PageCase> {};

TEST_P(PrintContrast, EveryTextOnThePageStandsOutAtLeastFourAndAHalfToOne) {
  constexpr int kDpi = 300;
  const PageCase c = GetParam();
  const std::string pdf =
      pdf_with({"--square-mm", std::to_string(c.square_mm)});
  ASSERT_FALSE(pdf.empty());
  const Image image = rendered(pdf, c.page, kDpi, c.render);
  const std::vector<Word> words = print_test::words_on(pdf, c.page);
  ASSERT_FALSE(words.empty());
  // The figures by ink and background, for the record.
  std::map<std::pair<std::uint32_t, std::uint32_t>,
           std::tuple<double, int, std::string>>
      pairs;
  for (const Word& w : words) {
    const TextContrast t = measure(image, w, kDpi);
    EXPECT_GE(t.ratio, kMinContrast) << "\"" << w.text << "\": " << hex(t.ink)
                                     << " on " << hex(t.background);
    auto [it, fresh] =
        pairs.try_emplace({key(t.ink), key(t.background)}, t.ratio, 0, w.text);
    auto& [least, count, example] = it->second;
    least = std::min(least, t.ratio);
    ++count;
  }
  for (const auto& [inks, figures] : pairs) {
    const auto& [least, count, example] = figures;
    std::printf("contrast %s page %d: %s on %s %.2f : 1 (%d texts, e.g. %s)\n",
                c.render == Render::Grey ? "grey" : "colour", c.page,
                hex(colour(inks.first)).c_str(),
                hex(colour(inks.second)).c_str(), least, count,
                example.c_str());
  }
}

std::vector<PageCase> every_page() {
  std::vector<PageCase> cases;
  for (int square : {40, 25})
    for (int page = 1; page <= (square == 40 ? kPages : kNets); ++page)
      for (Render render : {Render::Colour, Render::Grey})
        cases.push_back({square, page, render});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Pages, PrintContrast,
                         ::testing::ValuesIn(every_page()), page_case_name);

// The cut-out sheets, read back from their colour rendering.
class PrintCutoutQuality : public ::testing::TestWithParam<int> {
 protected:
  static constexpr int kReadDpi = 100;

  void SetUp() override {
    pdf_ = pdf_with({"--square-mm", std::to_string(GetParam())});
    ASSERT_FALSE(pdf_.empty());
  }

  print_test::CutoutReading read(int page) const {
    std::string problem;
    const auto sheet = print_test::read_cutout(
        rendered(pdf_, page, kReadDpi, Render::Colour),
        print_test::words_on(pdf_, page), kReadDpi, GetParam(), problem);
    EXPECT_TRUE(sheet.has_value()) << problem;
    return sheet ? *sheet : print_test::CutoutReading{};
  }

  std::string pdf_;
};

struct Patch {
  double mean_grey;
  double dark_share;  // of pixels darker than `dark_below`
};

// The middle of a square on a greyscale rendering at `dpi`, away from its
// sides, where the lines and glue letters are.
Patch middle_of(const Image& grey, const print_test::CutoutReading& sheet,
                print_test::PageCell cell, double scale, int dark_below) {
  double sum = 0;
  int count = 0, dark = 0;
  const double s = sheet.square_px * scale;
  for (double v = 0.2; v <= 0.8; v += 0.005)
    for (double u = 0.2; u <= 0.8; u += 0.005) {
      const int x =
          static_cast<int>(sheet.left_px * scale + (cell.column + u) * s);
      const int y = static_cast<int>(sheet.top_px * scale + (cell.row + v) * s);
      const int g = grey.at(x, y).r;
      sum += g;
      ++count;
      dark += g < dark_below;
    }
  return {sum / count, static_cast<double>(dark) / count};
}

// In black and white the base face keeps its hatching, while a plain face
// stays plain; and it is light: at most a quarter of full toner (the
// screen's orange, printed solid, takes more than half).
TEST_P(PrintCutoutQuality, TheBaseFaceIsMarkedInGreyscaleOnLittleToner) {
  constexpr int kGreyDpi = 150;
  const double scale = static_cast<double>(kGreyDpi) / kReadDpi;
  for (int page = 1; page <= kNets; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const print_test::CutoutReading sheet = read(page);
    ASSERT_EQ(sheet.squares.size(), 6u);
    const Image grey = rendered(pdf_, page, kGreyDpi, Render::Grey);
    const auto plain = std::find_if(
        sheet.squares.begin(), sheet.squares.end(), [&](auto cell) {
          return cell != sheet.base && cell != sheet.number_square;
        });
    ASSERT_NE(plain, sheet.squares.end());
    const Patch face = middle_of(grey, sheet, *plain, scale, 0);
    const int dark_below = static_cast<int>(face.mean_grey) - 40;
    const Patch base = middle_of(grey, sheet, sheet.base, scale, dark_below);
    const Patch plain_face = middle_of(grey, sheet, *plain, scale, dark_below);
    EXPECT_GE(base.dark_share, 0.05) << "no hatching seen";
    EXPECT_LE(base.dark_share, 0.5);
    EXPECT_LE(plain_face.dark_share, 0.01);
    const double toner = 1 - base.mean_grey / 255;
    EXPECT_LE(toner, 0.25);
    if (page == 1)
      std::printf(
          "base face in grey: %.0f (toner %.2f), hatching %.2f of it; "
          "plain face %.0f\n",
          base.mean_grey, toner, base.dark_share, face.mean_grey);
  }
}

// Across a line at (x, y) in direction (dx, dy): the length of the run of
// dark pixels nearest the point, in pixels. Dark enough for the fold's grey
// ink, not for the base face's hatching beside it.
int line_width(const Image& grey, int x, int y, int dx, int dy, int reach) {
  int best = 0, best_distance = reach + 1;
  int run = 0;
  for (int i = -reach; i <= reach + 1; ++i) {
    const int px = x + i * dx, py = y + i * dy;
    const bool dark = i <= reach && px >= 0 && py >= 0 && px < grey.width &&
                      py < grey.height && grey.at(px, py).r < 100;
    if (dark) {
      ++run;
      continue;
    }
    if (run > 0) {
      const int middle = i - 1 - run / 2;
      if (std::abs(middle) < best_distance) {
        best = run;
        best_distance = std::abs(middle);
      }
    }
    run = 0;
  }
  return best;
}

TEST_P(PrintCutoutQuality, TheCutLineIsClearlyHeavierThanTheFolds) {
  constexpr int kGreyDpi = 300;
  const double scale = static_cast<double>(kGreyDpi) / kReadDpi;
  const int reach = static_cast<int>(1.5 / 25.4 * kGreyDpi);
  for (int page = 1; page <= kNets; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const print_test::CutoutReading sheet = read(page);
    const Image grey = rendered(pdf_, page, kGreyDpi, Render::Grey);
    const double s = sheet.square_px * scale;
    std::vector<int> cuts, folds;
    for (const print_test::PageCell& c : sheet.squares)
      for (auto f : {print_test::Facing::Right, print_test::Facing::Down,
                     print_test::Facing::Up, print_test::Facing::Left}) {
        const print_test::PageSide side{c, f};
        const bool fold = std::find(sheet.squares.begin(), sheet.squares.end(),
                                    across(side)) != sheet.squares.end();
        const bool tab = std::find(sheet.tabs.begin(), sheet.tabs.end(),
                                   side) != sheet.tabs.end();
        if (tab) continue;
        const bool vertical =
            f == print_test::Facing::Left || f == print_test::Facing::Right;
        const double gx = c.column + (f == print_test::Facing::Right ? 1 : 0);
        const double gy = c.row + (f == print_test::Facing::Down ? 1 : 0);
        int widest = 0;
        std::vector<int> widths;
        for (double along = 0.2; along <= 0.8; along += 0.01) {
          const double px =
              sheet.left_px * scale + (gx + (vertical ? 0 : along)) * s;
          const double py =
              sheet.top_px * scale + (gy + (vertical ? along : 0)) * s;
          const int w =
              line_width(grey, static_cast<int>(px), static_cast<int>(py),
                         vertical ? 1 : 0, vertical ? 0 : 1, reach);
          widest = std::max(widest, w);
          widths.push_back(w);
        }
        std::sort(widths.begin(), widths.end());
        if (fold)
          folds.push_back(widest);  // where a dash is
        else
          cuts.push_back(widths[widths.size() / 2]);
      }
    ASSERT_FALSE(cuts.empty());
    ASSERT_EQ(folds.size(), 10u);  // five folds, seen from both squares
    const int thinnest_cut = *std::min_element(cuts.begin(), cuts.end());
    const int widest_fold = *std::max_element(folds.begin(), folds.end());
    EXPECT_GE(thinnest_cut, 1.6 * widest_fold)
        << "cut " << thinnest_cut << " px, fold " << widest_fold << " px";
    if (page == 1)
      std::printf("lines at %d dpi: cut %d px, fold %d px\n", kGreyDpi,
                  thinnest_cut, widest_fold);
  }
}

// Measured on the ink: the rows of each letter's box that hold dark pixels.
TEST_P(PrintCutoutQuality, GlueLettersAreAtLeastTwoAndAHalfMillimetresTall) {
  constexpr int kGreyDpi = 300;
  const double px_per_point = kGreyDpi / kPointsPerInch;
  double shortest = 1e9;
  for (int page = 1; page <= kNets; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const Image grey = rendered(pdf_, page, kGreyDpi, Render::Grey);
    int letters = 0;
    for (const Word& w : print_test::words_on(pdf_, page)) {
      if (w.text.size() != 1 || w.text[0] < 'A' || w.text[0] > 'Z') continue;
      ++letters;
      int first = -1, last = -1;
      for (int y = static_cast<int>(w.top * px_per_point);
           y <= static_cast<int>(w.bottom * px_per_point); ++y)
        for (int x = static_cast<int>(w.left * px_per_point);
             x <= static_cast<int>(w.right * px_per_point); ++x)
          if (grey.at(x, y).r < 128) {
            if (first < 0) first = y;
            last = y;
          }
      const double mm = (last - first + 1) / (kGreyDpi / 25.4);
      EXPECT_GE(mm, 2.5) << w.text;
      shortest = std::min(shortest, mm);
    }
    EXPECT_EQ(letters, 14);
  }
  std::printf("glue letters at %d mm squares: at least %.2f mm tall\n",
              GetParam(), shortest);
}

INSTANTIATE_TEST_SUITE_P(SquareSizes, PrintCutoutQuality,
                         ::testing::Values(25, 30, 40),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "mm";
                         });

}  // namespace
