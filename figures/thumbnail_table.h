// The eleven thumbnails of the selection grid, as data.
//
// A thumbnail draws its net at 20 px per square: box outlines that together
// trace every side of its six squares, then the base square's inside filled.
// All coordinates are page pixels, corners included.
#pragma once

#include <array>
#include <span>

#include "figures/figure_types.h"

namespace figures {

struct Thumbnail {
  PagePoint origin;                   // top-left corner of square (0, 0)
  std::span<const PageBox> outlines;  // in drawing order
  PageBox base_fill;                  // the base square shrunk by 1 px
};

inline constexpr int kThumbnailSquare = 20;
// The colours of the outlines and of the base square's inside.
inline constexpr int kThumbnailOutlineColour = 15;
inline constexpr int kThumbnailBaseColour = 3;

inline constexpr PageBox kNet1Outlines[] = {
    {.left = 240, .top = 90, .right = 320, .bottom = 110},  // row of four
    {.left = 240, .top = 70, .right = 260, .bottom = 130},  // column 0
    {.left = 280, .top = 90, .right = 300, .bottom = 110},  // square (2,1)
};
inline constexpr PageBox kNet2Outlines[] = {
    {.left = 380, .top = 90, .right = 460, .bottom = 110},  // row of four
    {.left = 380, .top = 90, .right = 400, .bottom = 130},  // (0,1) and (0,2)
    {.left = 420, .top = 90, .right = 440, .bottom = 110},  // square (2,1)
    {.left = 400, .top = 70, .right = 420, .bottom = 90},   // square (1,0)
};
inline constexpr PageBox kNet3Outlines[] = {
    {.left = 520, .top = 90, .right = 600, .bottom = 110},  // row of four
    {.left = 520, .top = 90, .right = 540, .bottom = 130},  // (0,1) and (0,2)
    {.left = 560, .top = 90, .right = 580, .bottom = 110},  // square (2,1)
    {.left = 560, .top = 70, .right = 580, .bottom = 90},   // square (2,0)
};
inline constexpr PageBox kNet4Outlines[] = {
    {.left = 240, .top = 170, .right = 320, .bottom = 190},  // row of four
    {.left = 240, .top = 170, .right = 260, .bottom = 210},  // (0,1) and (0,2)
    {.left = 280, .top = 170, .right = 300, .bottom = 190},  // square (2,1)
    {.left = 300, .top = 150, .right = 320, .bottom = 170},  // square (3,0)
};
inline constexpr PageBox kNet5Outlines[] = {
    {.left = 380, .top = 170, .right = 460, .bottom = 190},  // row of four
    {.left = 400, .top = 150, .right = 420, .bottom = 210},  // column 1
    {.left = 420, .top = 170, .right = 440, .bottom = 190},  // square (2,1)
};
inline constexpr PageBox kNet6Outlines[] = {
    {.left = 520, .top = 170, .right = 600, .bottom = 190},  // row of four
    {.left = 540, .top = 170, .right = 560, .bottom = 210},  // (1,1) and (1,2)
    {.left = 560, .top = 150, .right = 580, .bottom = 190},  // (2,0) and (2,1)
};
inline constexpr PageBox kNet7Outlines[] = {
    {.left = 260, .top = 250, .right = 320, .bottom = 270},  // row of three
    {.left = 260, .top = 230, .right = 280, .bottom = 290},  // column 1
    {.left = 240, .top = 230, .right = 280, .bottom = 250},  // row 0
    {.left = 280, .top = 250, .right = 300, .bottom = 270},  // square (2,1)
};
inline constexpr PageBox kNet8Outlines[] = {
    {.left = 400, .top = 250, .right = 460, .bottom = 270},  // row of three
    {.left = 400, .top = 230, .right = 420, .bottom = 270},  // (1,0) and (1,1)
    {.left = 380, .top = 230, .right = 420, .bottom = 250},  // row 0
    {.left = 440, .top = 250, .right = 460, .bottom = 290},  // (3,1) and (3,2)
};
inline constexpr PageBox kNet9Outlines[] = {
    {.left = 540, .top = 250, .right = 600, .bottom = 270},  // row of three
    {.left = 540, .top = 230, .right = 560, .bottom = 270},  // (1,0) and (1,1)
    {.left = 520, .top = 230, .right = 560, .bottom = 250},  // row 0
    {.left = 560, .top = 250, .right = 580, .bottom = 290},  // (2,1) and (2,2)
};
inline constexpr PageBox kNet10Outlines[] = {
    {.left = 240, .top = 310, .right = 280, .bottom = 330},  // row 0
    {.left = 260, .top = 310, .right = 280, .bottom = 350},  // (1,0) and (1,1)
    {.left = 260, .top = 330, .right = 300, .bottom = 350},  // row 1
    {.left = 280, .top = 330, .right = 300, .bottom = 370},  // (2,1) and (2,2)
    {.left = 300, .top = 350, .right = 320, .bottom = 370},  // square (3,2)
};
inline constexpr PageBox kNet11Outlines[] = {
    {.left = 360, .top = 340, .right = 420, .bottom = 360},  // row 2
    {.left = 380, .top = 340, .right = 400, .bottom = 360},  // square (0,2)
    {.left = 400, .top = 320, .right = 460, .bottom = 340},  // row 1
    {.left = 420, .top = 320, .right = 440, .bottom = 340},  // square (2,1)
};

// Net k is row k − 1, drawn in this order.
inline constexpr std::array<Thumbnail, 11> kThumbnails = {{
    {.origin = {240, 70},
     .outlines = kNet1Outlines,
     .base_fill = {241, 91, 259, 109}},  // net 1
    {.origin = {380, 70},
     .outlines = kNet2Outlines,
     .base_fill = {381, 91, 399, 109}},  // net 2
    {.origin = {520, 70},
     .outlines = kNet3Outlines,
     .base_fill = {521, 91, 539, 109}},  // net 3
    {.origin = {240, 150},
     .outlines = kNet4Outlines,
     .base_fill = {241, 171, 259, 189}},  // net 4
    {.origin = {380, 150},
     .outlines = kNet5Outlines,
     .base_fill = {381, 171, 399, 189}},  // net 5
    {.origin = {520, 150},
     .outlines = kNet6Outlines,
     .base_fill = {521, 171, 539, 189}},  // net 6
    {.origin = {240, 230},
     .outlines = kNet7Outlines,
     .base_fill = {261, 251, 279, 269}},  // net 7
    {.origin = {380, 230},
     .outlines = kNet8Outlines,
     .base_fill = {401, 251, 419, 269}},  // net 8
    {.origin = {520, 230},
     .outlines = kNet9Outlines,
     .base_fill = {541, 251, 559, 269}},  // net 9
    {.origin = {240, 310},
     .outlines = kNet10Outlines,
     .base_fill = {261, 331, 279, 349}},  // net 10
    {.origin = {380, 300},
     .outlines = kNet11Outlines,
     .base_fill = {401, 321, 419, 339}},  // net 11
}};

// Every base fill is the inside of one square of its thumbnail's 20-px grid,
// so the square keeps its outline on all four sides.
constexpr bool base_fills_sit_inside_squares() {
  for (const Thumbnail& t : kThumbnails) {
    const PageBox& f = t.base_fill;
    if ((f.left - 1 - t.origin.x) % kThumbnailSquare != 0) return false;
    if ((f.top - 1 - t.origin.y) % kThumbnailSquare != 0) return false;
    if (f.right - f.left != kThumbnailSquare - 2) return false;
    if (f.bottom - f.top != kThumbnailSquare - 2) return false;
  }
  return true;
}
static_assert(base_fills_sit_inside_squares());

}  // namespace figures
