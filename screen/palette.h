// The sixteen colours of the page, as RGB, for every backend.
//
// Chosen for children on a black page: white cube edges turn blue when cut,
// a blue that stays apart from white for red-green colour-blind eyes too; the
// bottom face is orange, a hue far from that blue; markers and buttons are a
// bright yellow that black and dark-blue text read well on. Hidden edges are
// the darker twins of their visible colours, folds the darker twin of the net
// outline. The opening cube's faces take three blues, darker in shadow, that
// the net outline stands out on. tools/palette/check_palette.py and
// tests/palette_test.cpp hold the contrast figures every edit here must keep;
// docs/palette.md lists them.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

struct Rgb {
  std::uint8_t r, g, b;
};

// Index → colour. The comment after each row names what the program draws
// with it; the palette check reads these comments as the roles.
inline constexpr std::array<Rgb, 16> kPalette = {{
    {0, 0, 0},        // 0 background, erasing, "OK" text
    {0, 0, 170},      // 1 opening cube: faces in shadow
    {170, 0, 0},      // 2 not drawn
    {200, 90, 0},     // 3 base face, thumbnail base squares
    {0, 170, 0},      // 4 not drawn
    {135, 60, 195},   // 5 quit button text, wrong-answer message
    {200, 200, 200},  // 6 hidden joined edge
    {240, 240, 240},  // 7 joined edge, instruction text
    {75, 110, 145},   // 8 fold line, opening cube: lit faces
    {130, 215, 255},  // 9 net outline, grid lines, cell labels
    {45, 75, 225},    // 10 hidden cut edge, opening cube: half-lit faces
    {70, 110, 255},   // 11 cut edge, legend, prompt, net labels
    {85, 255, 85},    // 12 keyboard focus ring
    {255, 235, 60},   // 13 edge markers, buttons, rating rings
    {255, 255, 85},   // 14 not drawn
    {255, 255, 255},  // 15 thumbnail outlines
}};

}  // namespace screen
