// ShowRating: the solving time, and the rating target with its rings.
#include "app/program.h"
#include "check/rating_target.h"

namespace app {

void Program::ShowRating() {
  TIM = static_cast<float>(screen.ClockSeconds()) - STIM;
  // Stands when the time reaches no band.
  int first_ring = check::kRings.front().ring;
  // The first band reached wins, so the order of kTimeBands matters: a band with a higher
  // from_seconds must come before a lower one, or it is never chosen.
  for (const check::TimeBand& band : check::kTimeBands) {
    if (TIM >= band.from_seconds) {
      first_ring = band.first_ring;
      break;
    }
  }
  const check::TargetCentre& centre = check::kTargetCentre;
  const int colour = check::kTargetColour;
  for (const check::Ring& ring : check::kRings) {
    if (ring.ring < first_ring) continue;
    screen.ServiceEvents();
    screen.DrawCircle(centre.x, centre.y, ring.outer, colour);
    screen.DrawCircle(centre.x, centre.y, ring.inner, colour);
    // Both circles must be on the page first, since their colour is the border that stops this
    // fill.
    screen.PaintRegion(ring.paint.x, ring.paint.y, colour, colour);
  }
}

}  // namespace app
