// The puzzle sheets on paper: a cube larger than the screen's layout gave,
// edge-number circles well apart, hidden edges that stand out from the base
// face; read from the rendered pages and their text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <string>

#include "tests/print/contrast.h"
#include "tests/print/pdf_tools.h"

namespace {

using print_test::Image;
using print_test::Render;
using print_test::Rgb;
using print_test::Word;

constexpr int kFirstPuzzlePage = 12;
constexpr int kPuzzlePages = 6;
constexpr int kDpi = 300;
constexpr double kPxPerMm = kDpi / 25.4;
constexpr double kPointsPerInch = 72;

struct Paper {
  std::string name;
  double smallest_edge_mm;  // the cube's edge, at least
};

void PrintTo(const Paper& p, std::ostream* out) { *out << p.name; }

struct Point {
  double x, y;  // px
};

// The edge numbers of each cube on the page, by number; cubes from the top.
std::vector<std::map<int, Point>> cubes_on(const std::vector<Word>& words,
                                           double page_width_pt) {
  const std::regex number(R"(\d{1,2})");
  std::vector<std::pair<Point, int>> found;
  for (const Word& w : words) {
    if (!std::regex_match(w.text, number)) continue;
    const double x = (w.left + w.right) / 2, y = (w.top + w.bottom) / 2;
    if (x > page_width_pt / 2) continue;  // the cube stands at the left
    const double s = kDpi / kPointsPerInch;
    found.push_back({{x * s, y * s}, std::stoi(w.text)});
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first.y < b.first.y; });
  std::vector<std::map<int, Point>> cubes;
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (i % 12 == 0) cubes.emplace_back();
    cubes.back()[found[i].second] = found[i].first;
  }
  return cubes;
}

bool is_black(Rgb c) { return c.r < 110 && c.g < 110 && c.b < 110; }

// From the middle between two circles towards each centre, the paper up to
// the first dark pixel: the gap between the circles' rings, in mm.
double gap_mm(const Image& image, Point a, Point b) {
  const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  double gap = 0;
  for (const Point& towards : {a, b}) {
    const double length = std::hypot(towards.x - mid.x, towards.y - mid.y);
    double step = 0;
    for (; step < length; step += 0.25) {
      const int x =
          static_cast<int>(mid.x + (towards.x - mid.x) * step / length);
      const int y =
          static_cast<int>(mid.y + (towards.y - mid.y) * step / length);
      if (is_black(image.at(x, y))) break;
    }
    gap += step;
  }
  return gap / kPxPerMm;
}

class PrintPuzzle : public ::testing::TestWithParam<Paper> {
 protected:
  void SetUp() override {
    const std::string missing = print_test::sheet_readers_missing();
    ASSERT_TRUE(missing.empty()) << missing;
    std::string error;
    pdf_ = print_test::worksheets_pdf({"--paper", GetParam().name}, error);
    ASSERT_FALSE(pdf_.empty()) << error;
  }

  Image page(int n, Render render = Render::Colour) const {
    std::string error;
    auto image = print_test::render_page(pdf_, n, kDpi, error, render);
    EXPECT_TRUE(image.has_value()) << "page " << n << ": " << error;
    return image ? *image : Image{};
  }

  std::string pdf_;
};

TEST_P(PrintPuzzle, EveryCubeShowsItsTwelveEdgeNumbers) {
  int cubes = 0;
  for (int n = kFirstPuzzlePage; n < kFirstPuzzlePage + kPuzzlePages; ++n) {
    const Image image = page(n);
    for (const auto& cube : cubes_on(print_test::words_on(pdf_, n),
                                     image.width / (kDpi / kPointsPerInch))) {
      EXPECT_EQ(cube.size(), 12u) << "page " << n;
      ++cubes;
    }
  }
  EXPECT_EQ(cubes, 11);
}

// Circles 3 and 7, and 2 and 12, stand closest; no two come nearer than
// 2 mm, ring to ring.
TEST_P(PrintPuzzle, EdgeNumberCirclesAreAtLeast2MillimetresApart) {
  double closest = 1e9;
  for (int n = kFirstPuzzlePage; n < kFirstPuzzlePage + kPuzzlePages; ++n) {
    SCOPED_TRACE("page " + std::to_string(n));
    const Image image = page(n);
    for (const auto& cube : cubes_on(print_test::words_on(pdf_, n),
                                     image.width / (kDpi / kPointsPerInch))) {
      int near_pairs = 0;
      for (const auto& [i, a] : cube)
        for (const auto& [j, b] : cube) {
          if (i >= j || std::hypot(a.x - b.x, a.y - b.y) > 10 * kPxPerMm)
            continue;
          ++near_pairs;
          const double gap = gap_mm(image, a, b);
          EXPECT_GE(gap, 2.0) << "circles " << i << " and " << j;
          closest = std::min(closest, gap);
        }
      EXPECT_GE(near_pairs, 2);
    }
  }
  std::printf("%s: closest circles %.2f mm apart\n", GetParam().name.c_str(),
              closest);
}

// Markers 1 and 2 stand one edge apart on the figure.
TEST_P(PrintPuzzle, TheCubeIsLargerThanTheScreensLayoutGave) {
  const Image image = page(kFirstPuzzlePage);
  const auto cubes = cubes_on(print_test::words_on(pdf_, kFirstPuzzlePage),
                              image.width / (kDpi / kPointsPerInch));
  ASSERT_FALSE(cubes.empty());
  ASSERT_TRUE(cubes[0].contains(1) && cubes[0].contains(2));
  const double edge = (cubes[0].at(2).x - cubes[0].at(1).x) / kPxPerMm;
  EXPECT_GE(edge, GetParam().smallest_edge_mm);
  std::printf("%s: cube edge %.1f mm\n", GetParam().name.c_str(), edge);
}

// The dashes of hidden edge 12, the back of the base face, against the base
// face's tint below them: once 2 : 1 on the solid orange.
TEST_P(PrintPuzzle, HiddenEdgesStandOutFromTheBaseFace) {
  for (Render render : {Render::Colour, Render::Grey}) {
    SCOPED_TRACE(render == Render::Grey ? "grey" : "colour");
    const Image image = page(kFirstPuzzlePage, render);
    const auto cubes = cubes_on(print_test::words_on(pdf_, kFirstPuzzlePage),
                                image.width / (kDpi / kPointsPerInch));
    ASSERT_FALSE(cubes.empty());
    // Edge 12 runs left from its circle; edge 2's circle is a little below.
    const Point twelve = cubes[0].at(12), one = cubes[0].at(1),
                two = cubes[0].at(2);
    const double edge_px = two.x - one.x;
    std::map<int, int> dashes, tints;  // by grey level or packed colour
    auto pack = [](Rgb c) { return c.r << 16 | c.g << 8 | c.b; };
    for (int x = static_cast<int>(twelve.x - 0.5 * edge_px);
         x < twelve.x - 0.1 * edge_px; ++x)
      for (int y = static_cast<int>(twelve.y - 2);
           y <= twelve.y + 0.6 * kPxPerMm; ++y) {
        const Rgb c = image.at(x, y);
        const bool neutral = std::abs(c.r - c.g) < 6 && std::abs(c.g - c.b) < 6;
        if (c.r < 100 && (neutral || render == Render::Grey)) ++dashes[pack(c)];
      }
    for (int x = static_cast<int>(twelve.x - 0.5 * edge_px);
         x < twelve.x - 0.1 * edge_px; ++x)
      for (int y = static_cast<int>(twelve.y + 1.5 * kPxPerMm);
           y <= twelve.y + 3 * kPxPerMm; ++y)
        ++tints[pack(image.at(x, y))];
    ASSERT_FALSE(dashes.empty());
    auto most = [](const std::map<int, int>& m) {
      const int k = std::max_element(m.begin(), m.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                    })->first;
      return Rgb{static_cast<std::uint8_t>(k >> 16),
                 static_cast<std::uint8_t>(k >> 8),
                 static_cast<std::uint8_t>(k)};
    };
    const double ratio = print_test::contrast(most(dashes), most(tints));
    EXPECT_GE(ratio, 4.5);
    std::printf("%s, %s: hidden edge on the base face %.2f : 1\n",
                GetParam().name.c_str(),
                render == Render::Grey ? "grey" : "colour", ratio);
  }
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintPuzzle,
                         ::testing::Values(Paper{"a4", 45}, Paper{"letter", 40},
                                           Paper{"b5", 38}, Paper{"b4", 50}),
                         [](const ::testing::TestParamInfo<Paper>& info) {
                           return info.param.name;
                         });

}  // namespace
