// DrawCube: the cube figure with every edge joined, at the origin (X, Y).
#include "app/program.h"
#include "app/texts.h"
#include "cube/cube_figure.h"

namespace app {

void Program::DrawCube() {
  for (const cube::Stroke& stroke : cube::kOutline) {
    screen.ServiceEvents();
    cube::draw_stroke(screen, X, Y, stroke, C0);
  }
  // The fills spread until they meet colour C0, so the outline has to be drawn before them.
  for (const cube::Offset& start : cube::kBaseFaceFills) {
    screen.ServiceEvents();
    screen.PaintRegion(X + static_cast<float>(start.dx),
                       Y + static_cast<float>(start.dy), colour_of(C2),
                       colour_of(C0));
  }
  // These strokes wait until the fills are done: drawn earlier in C0, they would act as borders
  // and cut the fill short.
  for (const cube::Stroke& stroke : cube::kOverBaseFace) {
    screen.ServiceEvents();
    cube::draw_stroke(screen, X, Y, stroke, C0);
  }
  screen.ServiceEvents();
  const cube::LegendBox& box = cube::kLegendBox;
  // The legend sits at fixed page coordinates and does not move with X and Y. The box goes first
  // because it is filled and would cover the text.
  screen.DrawLine(box.left, box.top, box.right, box.bottom, colour_of(CL),
                  screen::LineMode::FilledBox, colour_of(CL));
  screen.ServiceEvents();
  const cube::LegendText& text = cube::kLegendText;
  screen.DrawSymbol(texts::kCut, text.x, text.y, 1, 1, text.colour);
}

}  // namespace app
