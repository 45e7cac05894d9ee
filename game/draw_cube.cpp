// DrawCube: the cube figure with every edge joined, at the origin (X, Y).
#include "figures/cube_figure.h"
#include "figures/texts.h"
#include "game/draw_stroke.h"
#include "game/program.h"

namespace game {

// Draws the cube in layers whose order matters. The fills of the base face stop at colour C0, so
// the outline has to be on the screen before them, and the strokes over that face come afterwards
// so that the paint can't cover them. These parts move with X and Y, while the legend keeps its
// fixed place, its box drawn before the text that stands on it.
void Program::DrawCube() {
  for (const figures::Stroke& stroke : figures::kOutline) {
    screen.ServiceEvents();
    game::draw_stroke(screen, X, Y, stroke, C0);
  }
  for (const figures::Offset& start : figures::kBaseFaceFills) {
    screen.ServiceEvents();
    screen.PaintRegion(X + static_cast<float>(start.dx),
                       Y + static_cast<float>(start.dy), colour_of(C2),
                       colour_of(C0));
  }
  for (const figures::Stroke& stroke : figures::kOverBaseFace) {
    screen.ServiceEvents();
    game::draw_stroke(screen, X, Y, stroke, C0);
  }
  screen.ServiceEvents();
  const figures::LegendBox& box = figures::kLegendBox;
  screen.DrawLine(box.left, box.top, box.right, box.bottom, colour_of(CL),
                  screen::LineMode::FilledBox, colour_of(CL));
  screen.ServiceEvents();
  const figures::LegendText& text = figures::kLegendText;
  screen.DrawText(TextOf(figures::texts::kCut), text.x, text.y, 1, 1,
                  text.colour);
}

}  // namespace game
