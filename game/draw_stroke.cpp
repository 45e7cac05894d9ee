// Drawing one stroke of the cube figure, thick or single.
#include "game/draw_stroke.h"

#include "game/program.h"

namespace game {

using figures::Edge;
using figures::edge;
using figures::kThickStrokeCopies;
using figures::Offset;
using figures::Pen;
using figures::Shade;
using figures::Stroke;
using figures::Way;

namespace {

// Turns one table stroke into lines: the edge gives the end points, the way their order, the shade
// the colour, and the pen a single line or a set of shifted copies. Everything is relative to the
// origin passed in, so one table serves the cube wherever it stands.
int colour_for(Shade shade, float edge_colour) {
  switch (shade) {
    case Shade::Edge:
      return game::colour_of(edge_colour);
    case Shade::Hidden:
      // One number below the edge colour: an edge colour of 7 gives colour_of(6).
      return game::colour_of(edge_colour - 1);
    case Shade::Erase:
      return 0;
  }
  return 0;
}

// Both ends take the same shift, so each copy stays parallel and equally long.
void draw_copy(screen::Screen& screen, float x, float y, Offset p, Offset q,
               Offset shift, int colour) {
  screen.DrawLine(x + static_cast<float>(p.dx + shift.dx),
                  y + static_cast<float>(p.dy + shift.dy),
                  x + static_cast<float>(q.dx + shift.dx),
                  y + static_cast<float>(q.dy + shift.dy), colour,
                  screen::LineMode::Line, 0);
}

}  // namespace

void draw_stroke(screen::Screen& screen, float x, float y, const Stroke& stroke,
                 float edge_colour) {
  const Edge& e = edge(stroke.edge);
  const Offset p = stroke.way == Way::Along ? e.from : e.to;
  const Offset q = stroke.way == Way::Along ? e.to : e.from;
  const int colour = colour_for(stroke.shade, edge_colour);
  // A single line uses the stroke's own shift; a thick one ignores it and takes its shifts from
  // the copies table.
  if (stroke.pen == Pen::Line) {
    draw_copy(screen, x, y, p, q, stroke.shift, colour);
    return;
  }
  for (const Offset& copy : kThickStrokeCopies)
    draw_copy(screen, x, y, p, q, copy, colour);
}

}  // namespace game
