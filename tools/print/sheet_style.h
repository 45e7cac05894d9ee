// How the sheets look on paper: colours, line widths, type sizes, in mm.
//
// The colours come from the screen's, made light where they fill an area so
// that a class set costs little toner: the base face is a pale tint of the
// screen's base-face orange with a hatching in the full orange, so it stays
// marked when printed in black and white; the other squares are a pale tint
// of the screen's net outline colour. Every text is dark on light, at least
// 4.5 : 1 in colour and in greyscale.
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

// The colour darkened to `amount` of its light.
constexpr Colour shade(Colour c, double amount) {
  return {c.r * amount, c.g * amount, c.b * amount};
}

inline constexpr int kBaseFaceIndex = 3;    // the screen's base-face colour
inline constexpr int kNetOutlineIndex = 9;  // the screen's net outline colour
inline constexpr int kLabelIndex = 11;      // the screen's net labels

inline constexpr Colour kBaseFace = tint(from_palette(kBaseFaceIndex), 0.28);
inline constexpr Colour kBaseHatch = from_palette(kBaseFaceIndex);
inline constexpr Colour kFace = tint(from_palette(kNetOutlineIndex), 0.25);
// The screen's label blue is too light on white paper.
inline constexpr Colour kLabel = shade(from_palette(kLabelIndex), 0.6);
inline constexpr Colour kInk = {0, 0, 0};
inline constexpr Colour kFoldInk = {0.3, 0.3, 0.3};
inline constexpr Colour kTab = {0.8, 0.8, 0.8};
inline constexpr Colour kQuietInk = {0.35, 0.35, 0.35};
inline constexpr Colour kPaper = {1, 1, 1};

// Cut lines are twice as heavy as folds, so no child cuts along a fold.
inline constexpr double kCutLineMm = 0.6;
inline constexpr double kFoldLineMm = 0.3;
inline constexpr double kFoldDashMm = 2.0;
inline constexpr double kFoldGapMm = 1.5;

inline constexpr double kHatchLineMm = 0.3;
inline constexpr double kHatchSpacingMm = 2.5;

inline constexpr double kTitleSizeMm = 6.5;
inline constexpr double kStepSizeMm = 4.2;
inline constexpr double kEnglishShare = 0.62;  // English size / Japanese size
inline constexpr double kLineGapShare = 1.55;  // baseline step / type size
inline constexpr double kEnglishGapMm = 3.0;   // Japanese → English beside it

// Capitals of the sheets' font stand 0.7 of the type size.
inline constexpr double kCapitalShare = 0.70;

}  // namespace print
