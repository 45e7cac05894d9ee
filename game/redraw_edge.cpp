// RedrawEdge: edge k in the colour of its cut flag, cut CL or joined C0.
#include "figures/edge_redraws.h"
#include "game/draw_stroke.h"
#include "game/program.h"

namespace game {

// Edge numbers outside 1..12 draw nothing.
void Program::RedrawEdge(int edge) {
  if (!figures::is_edge_number(edge)) return;
  CC = B[edge] == 1 ? CL : C0;
  for (const figures::Stroke& stroke : figures::kEdgeRedraws) {
    if (stroke.edge != edge) continue;
    screen.ServiceEvents();
    game::draw_stroke(screen, X, Y, stroke, CC);
  }
}

}  // namespace game
