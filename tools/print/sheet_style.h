// How the sheets look on paper: colours, line widths, type sizes, in mm.
//
// The base face keeps the screen's base-face colour so the sheet matches the
// program; the other squares get a pale tint of the screen's net outline
// colour, so the net stands apart from its grey tabs and the white paper.
#pragma once

#include "screen/palette.h"

namespace print {

struct Colour {
  double r, g, b;  // 0..1
};

constexpr Colour from_palette(int index) {
  const screen::Rgb c = screen::kPalette[index];
  return {c.r / 255.0, c.g / 255.0, c.b / 255.0};
}

// `amount` of the colour over white paper.
constexpr Colour tint(Colour c, double amount) {
  return {1 - amount * (1 - c.r), 1 - amount * (1 - c.g),
          1 - amount * (1 - c.b)};
}

inline constexpr int kBaseFaceIndex = 3;    // the screen's base-face colour
inline constexpr int kNetOutlineIndex = 9;  // the screen's net outline colour
inline constexpr int kLabelIndex = 11;      // the screen's net labels

inline constexpr Colour kBaseFace = from_palette(kBaseFaceIndex);
inline constexpr Colour kFace = tint(from_palette(kNetOutlineIndex), 0.25);
inline constexpr Colour kLabel = from_palette(kLabelIndex);
inline constexpr Colour kInk = {0, 0, 0};
inline constexpr Colour kFoldInk = {0.3, 0.3, 0.3};
inline constexpr Colour kTab = {0.8, 0.8, 0.8};
inline constexpr Colour kQuietInk = {0.35, 0.35, 0.35};
inline constexpr Colour kPaper = {1, 1, 1};

inline constexpr double kCutLineMm = 0.4;
inline constexpr double kFoldLineMm = 0.3;
inline constexpr double kFoldDashMm = 2.0;
inline constexpr double kFoldGapMm = 1.5;

inline constexpr double kTitleSizeMm = 6.5;
inline constexpr double kStepSizeMm = 4.2;
inline constexpr double kEnglishShare = 0.62;  // English size / Japanese size
inline constexpr double kLineGapShare = 1.55;  // baseline step / type size
inline constexpr double kEnglishGapMm = 3.0;   // Japanese → English beside it

}  // namespace print
