// CutLoop: clicks on the markers cut and join edges until OK or quit.
#include "figures/markers.h"
#include "figures/texts.h"
#include "game/program.h"

namespace game {

void Program::CutLoop() {
  focus.use(cutting_targets());
  access = AccessState{.shown = AccessState::Shown::Puzzle,
                       .stale = true,
                       .focused = std::nullopt};
  for (;;) {
    WaitForClick();
    screen.ServiceEvents();
    if (figures::kQuitHitBox.contains(MX, MY)) {
      GP = 1;
      left_by_quit_at = release_at;
      return;
    }
    // Every marker is tested with the same position, even after a match.
    for (const figures::Marker& marker : figures::kMarkers) {
      screen.ServiceEvents();
      if (!figures::hit_box_of(marker).contains(MX, MY)) continue;
      B[marker.edge] =
          static_cast<float>(static_cast<int>(B[marker.edge] + 1) % 2);
      RedrawEdge(marker.edge);
      const figures::Text& state = B[marker.edge] != 0
                                       ? figures::texts::kEdgeCut
                                       : figures::texts::kEdgeJoined;
      screen.Announce(
          EdgeName(marker.edge) + " " + std::string(SpokenOf(state)),
          screen::Urgency::Polite);
      access.stale = true;
    }
    screen.ServiceEvents();
    if (figures::hit_box_of(figures::kOkButton).contains(MX, MY)) return;
  }
}

}  // namespace game
