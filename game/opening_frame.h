// One frame of the cube opening drawn on the page: the faces still moving
// filled in a shade of the light they catch, over the page without their
// squares; the faces landed as the net draws them.
#pragma once

#include <array>
#include <vector>

#include "game/cube_opening.h"
#include "screen/page.h"
#include "screen/page_area.h"

namespace game {

// The shades of the moving faces, from the palette's blues: dark in
// shadow, lighter as the seen side turns to the light. The outline colour
// stands out on all three.
inline constexpr std::array<int, 3> kShadeColours = {
    1,   // Shade::Shadow
    10,  // Shade::HalfLit
    8,   // Shade::Lit
};

// The page under the opening, kept before its first frame.
struct OpeningPages {
  screen::PageArea net;   // as the plain program leaves it: the net drawn
  screen::PageArea bare;  // the same without the net's squares
  std::array<screen::PageArea, 6> squares;  // each square's box of `net`
};

// Keeps the page from row `top` down, as it is now with the net drawn.
OpeningPages keep_opening_pages(screen::Page& page, const CubeOpening& opening,
                                int top);

// A face filled in a colour of its own, landed or not, in place of its
// shade or its square's drawing (square -1: none is).
struct MarkedFace {
  int square = -1;
  int colour = 0;
};

// Draws the faces of one frame (CubeOpening::frame) over the kept pages,
// their sides in `outline`.
void draw_opening_frame(screen::Page& page, const OpeningPages& pages,
                        const std::vector<OpeningFace>& faces, int outline,
                        MarkedFace marked = {});

}  // namespace game
