// Readability of the palette: contrast of the colours drawn together, also for
// red-green colour-blind eyes. tools/palette/check_palette.py prints the same
// figures as tables.
#include "screen/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace {

using Vec3 = std::array<double, 3>;
using Matrix3 = std::array<Vec3, 3>;

// WCAG 2.x: text 4.5; large text (the 48-pixel wrong-answer message) and
// lines and shapes that must be seen, 3.
constexpr double kText = 4.5;
constexpr double kLargeText = 3.0;
constexpr double kGraphic = 3.0;
// CIEDE2000 difference the colour-blind pairs keep in every vision.
constexpr double kMinDeltaE = 20.0;

// Colours drawn together: foreground, background and the contrast needed.
struct ContrastPair {
  int fg;
  int bg;
  double needs;
};

constexpr std::array<ContrastPair, 21> kContrastPairs = {{
    {.fg = 7, .bg = 0, .needs = kText},       // instruction text
    {.fg = 9, .bg = 0, .needs = kText},       // cell labels, grid, outline
    {.fg = 11, .bg = 0, .needs = kText},      // prompt, legend, net labels
    {.fg = 5, .bg = 13, .needs = kText},      // quit button text
    {.fg = 0, .bg = 13, .needs = kText},      // "OK" on its button
    {.fg = 5, .bg = 0, .needs = kLargeText},  // wrong-answer message
    {.fg = 11, .bg = 7, .needs = kGraphic},   // cut against joined edge
    {.fg = 10, .bg = 6, .needs = kGraphic},   // the same, hidden edges
    {.fg = 10, .bg = 0, .needs = kGraphic},   // hidden cut edge
    {.fg = 6, .bg = 0, .needs = kGraphic},    // hidden joined edge
    {.fg = 8, .bg = 9, .needs = kGraphic},    // fold against net outline
    {.fg = 8, .bg = 0, .needs = kGraphic},    // fold line
    {.fg = 3, .bg = 0, .needs = kGraphic},    // base face
    {.fg = 7, .bg = 3, .needs = kGraphic},    // joined edge on the base face
    {.fg = 13, .bg = 0, .needs = kGraphic},   // markers, rings
    {.fg = 13, .bg = 3, .needs = kGraphic},   // markers on the base face
    {.fg = 15, .bg = 0, .needs = kGraphic},   // thumbnail outlines
    {.fg = 15, .bg = 3, .needs = kGraphic},   // thumbnail base square
    {.fg = 12, .bg = 0, .needs = kGraphic},   // keyboard focus ring
    {.fg = 9, .bg = 1, .needs = kGraphic},    // outline on a face in shadow
    {.fg = 9, .bg = 10, .needs = kGraphic},   // outline on a half-lit face
}};

// Colours whose difference carries meaning; each keeps kMinDeltaE.
struct ColourPair {
  int a;
  int b;
};

constexpr std::array<ColourPair, 3> kColourBlindPairs = {{
    {.a = 11, .b = 7},  // cut against joined edge
    {.a = 10, .b = 6},  // the same, hidden edges
    {.a = 11, .b = 3},  // cut edge on the base face: hue alone
}};

struct Vision {
  std::string_view name;
  Matrix3 matrix;  // acts on linear RGB
};

// Machado, Oliveira and Fernandes 2009, severity 1.0.
constexpr std::array<Vision, 3> kVisions = {{
    {.name = "normal", .matrix = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {.name = "protanopia",
     .matrix = {{{0.152286, 1.052583, -0.204868},
                 {0.114503, 0.786281, 0.099216},
                 {-0.003882, -0.048116, 1.051998}}}},
    {.name = "deuteranopia",
     .matrix = {{{0.367322, 0.860646, -0.227968},
                 {0.280085, 0.672501, 0.047413},
                 {-0.011820, 0.042940, 0.968881}}}},
}};

double ToLinear(std::uint8_t channel) {
  double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Vec3 Seen(int index, const Vision& vision) {
  const screen::Rgb& rgb = screen::kPalette[index];
  Vec3 linear = {ToLinear(rgb.r), ToLinear(rgb.g), ToLinear(rgb.b)};
  Vec3 seen{};
  for (int row = 0; row < 3; ++row) {
    double sum = 0;
    for (int col = 0; col < 3; ++col)
      sum += vision.matrix[row][col] * linear[col];
    seen[row] = std::clamp(sum, 0.0, 1.0);  // the display shows no more
  }
  return seen;
}

double Luminance(const Vec3& linear) {
  return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

double Contrast(const Vec3& a, const Vec3& b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Vec3 Lab(const Vec3& linear) {
  double x = 0.4124 * linear[0] + 0.3576 * linear[1] + 0.1805 * linear[2];
  double y = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
  double z = 0.0193 * linear[0] + 0.1192 * linear[1] + 0.9505 * linear[2];
  auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// CIEDE2000 as Sharma, Wu and Dalal (2005) give it, kL = kC = kH = 1.
double DeltaE2000(const Vec3& lab1, const Vec3& lab2) {
  auto [l1, a1, b1] = lab1;
  auto [l2, a2, b2] = lab2;
  auto pow7 = [](double v) { return std::pow(v, 7); };
  double c_bar = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
  double g = 0.5 * (1 - std::sqrt(pow7(c_bar) / (pow7(c_bar) + pow7(25))));
  double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
  double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
  auto hue = [](double b, double a) {
    double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  double h1p = c1p == 0 ? 0 : hue(b1, a1p);
  double h2p = c2p == 0 ? 0 : hue(b2, a2p);
  bool achromatic = c1p * c2p == 0;
  double dhp = h2p - h1p;
  if (achromatic)
    dhp = 0;
  else if (dhp > 180)
    dhp -= 360;
  else if (dhp < -180)
    dhp += 360;
  double d_big_hp = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dhp / 2));
  double lp_bar = (l1 + l2) / 2, cp_bar = (c1p + c2p) / 2;
  double hp_bar = h1p + h2p;
  if (!achromatic) {
    if (std::abs(h1p - h2p) <= 180)
      hp_bar = (h1p + h2p) / 2;
    else if (h1p + h2p < 360)
      hp_bar = (h1p + h2p + 360) / 2;
    else
      hp_bar = (h1p + h2p - 360) / 2;
  }
  double t = 1 - 0.17 * std::cos(Radians(hp_bar - 30)) +
             0.24 * std::cos(Radians(2 * hp_bar)) +
             0.32 * std::cos(Radians(3 * hp_bar + 6)) -
             0.20 * std::cos(Radians(4 * hp_bar - 63));
  double d_theta = 30 * std::exp(-std::pow((hp_bar - 275) / 25, 2));
  double r_c = 2 * std::sqrt(pow7(cp_bar) / (pow7(cp_bar) + pow7(25)));
  double s_l = 1 + 0.015 * std::pow(lp_bar - 50, 2) /
                       std::sqrt(20 + std::pow(lp_bar - 50, 2));
  double s_c = 1 + 0.045 * cp_bar;
  double s_h = 1 + 0.015 * cp_bar * t;
  double r_t = -std::sin(Radians(2 * d_theta)) * r_c;
  double dl = (l2 - l1) / s_l, dc = (c2p - c1p) / s_c, dh = d_big_hp / s_h;
  return std::sqrt(dl * dl + dc * dc + dh * dh + r_t * dc * dh);
}

// Two L*a*b* colours and their CIEDE2000 difference.
struct DeltaECase {
  Vec3 lab1;
  Vec3 lab2;
  double delta_e;
};

// Reference pairs from Sharma, Wu and Dalal's test data.
constexpr std::array<DeltaECase, 6> kDeltaECases = {{
    {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},             // pair 1
    {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},             // pair 2
    {{50, 0, 0}, {50, -1, 2}, 2.3669},                               // pair 7
    {{50, 2.5, 0}, {73, 25, -18}, 27.1492},                          // pair 17
    {{50, 2.5, 0}, {61, -5, 29}, 22.8977},                           // pair 18
    {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},  // pair 34
}};

TEST(PaletteMetrics, ContrastRunsFromOneToTwentyOne) {
  const Vision& normal = kVisions[0];
  // Black against white, and a colour against itself.
  EXPECT_DOUBLE_EQ(Contrast(Seen(0, normal), Seen(15, normal)), 21.0);
  EXPECT_DOUBLE_EQ(Contrast(Seen(7, normal), Seen(7, normal)), 1.0);
}

TEST(PaletteMetrics, DeltaE2000MatchesReferencePairs) {
  for (const DeltaECase& c : kDeltaECases) {
    EXPECT_NEAR(DeltaE2000(c.lab1, c.lab2), c.delta_e, 1e-4);
    EXPECT_NEAR(DeltaE2000(c.lab2, c.lab1), c.delta_e, 1e-4);
  }
}

TEST(Palette, BackgroundIsBlack) {
  EXPECT_EQ(screen::kPalette[0].r, 0);
  EXPECT_EQ(screen::kPalette[0].g, 0);
  EXPECT_EQ(screen::kPalette[0].b, 0);
}

TEST(Palette, ColoursDrawnTogetherKeepTheirContrastInEveryVision) {
  for (const ContrastPair& pair : kContrastPairs) {
    for (const Vision& vision : kVisions) {
      double ratio = Contrast(Seen(pair.fg, vision), Seen(pair.bg, vision));
      EXPECT_GE(ratio, pair.needs)
          << pair.fg << " on " << pair.bg << ", " << vision.name;
    }
  }
}

TEST(Palette, CutStaysApartFromJoinedForRedGreenColourBlindEyes) {
  for (const ColourPair& pair : kColourBlindPairs) {
    for (const Vision& vision : kVisions) {
      double delta =
          DeltaE2000(Lab(Seen(pair.a, vision)), Lab(Seen(pair.b, vision)));
      EXPECT_GE(delta, kMinDeltaE)
          << pair.a << " / " << pair.b << ", " << vision.name;
    }
  }
}

}  // namespace
