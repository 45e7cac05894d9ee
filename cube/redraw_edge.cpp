// RedrawEdge: edge k in the colour of its cut flag, cut CL or joined C0.
#include "app/program.h"
#include "cube/edge_redraws.h"

namespace app {

// Edge numbers outside 1..12 draw nothing.
void Program::RedrawEdge(int edge) {
  if (!cube::is_edge_number(edge)) return;
  CC = B[edge] == 1 ? CL : C0;
  for (const cube::Stroke& stroke : cube::kEdgeRedraws) {
    if (stroke.edge != edge) continue;
    screen.ServiceEvents();
    cube::draw_stroke(screen, X, Y, stroke, CC);
  }
}

}  // namespace app
