// Drawing one stroke of the cube figure, thick or single.
#pragma once

#include "figures/strokes.h"
#include "screen/screen.h"

namespace game {

// Draws one stroke relative to the origin (x, y); `edge_colour` is the
// colour Shade::Edge stands for.
void draw_stroke(screen::Screen& screen, float x, float y,
                 const figures::Stroke& stroke, float edge_colour);

}  // namespace game
