// ShowRating: the solving time, and the rating target with its rings.
#include "figures/rating_target.h"
#include "game/program.h"

namespace game {

// Measures the time since STIM into TIM, turns it into a ring number through the time bands, and
// draws the rings from that number up.
void Program::ShowRating() {
  TIM = static_cast<float>(screen.ClockSeconds()) - STIM;
  int first_ring = figures::kRings.front().ring;
  for (const figures::TimeBand& band : figures::kTimeBands) {
    // The first band reached wins, so longer times must come first in the table; a time below them
    // all keeps the first ring's number.
    if (TIM >= band.from_seconds) {
      first_ring = band.first_ring;
      break;
    }
  }
  const figures::TargetCentre& centre = figures::kTargetCentre;
  const int colour = figures::kTargetColour;
  for (const figures::Ring& ring : figures::kRings) {
    if (ring.ring < first_ring) continue;
    screen.ServiceEvents();
    screen.DrawCircle(centre.x, centre.y, ring.outer, colour);
    screen.DrawCircle(centre.x, centre.y, ring.inner, colour);
    screen.PaintRegion(ring.paint.x, ring.paint.y, colour, colour);
  }
}

}  // namespace game
