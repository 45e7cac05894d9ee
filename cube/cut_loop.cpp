// CutLoop: clicks on the markers cut and join edges until OK or quit.
#include "app/program.h"
#include "cube/markers.h"

namespace app {

void Program::CutLoop() {
  for (;;) {
    WaitForClick();
    screen.ServiceEvents();
    if (cube::kQuitHitBox.contains(MX, MY)) {
      GP = 1;
      return;
    }
    // Every marker is tested with the same position, even after a match.
    for (const cube::Marker& marker : cube::kMarkers) {
      screen.ServiceEvents();
      if (!cube::hit_box_of(marker).contains(MX, MY)) continue;
      B[marker.edge] =
          static_cast<float>(static_cast<int>(B[marker.edge] + 1) % 2);
      RedrawEdge(marker.edge);
    }
    screen.ServiceEvents();
    if (cube::hit_box_of(cube::kOkButton).contains(MX, MY)) return;
  }
}

}  // namespace app
