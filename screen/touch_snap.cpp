// Moving a tap to the nearest small target within reach.
#include "screen/touch_snap.h"

namespace screen {

// Tries exact areas, then enlarged areas, then the small targets, and the first stage that matches
// settles the position, with the touch flag carried over.
Pointer snap_touch(Pointer at, const TouchTargets& targets) {
  if (!at.touch && targets.pointers == TouchTargets::Pointers::Touch) return at;
  const auto x = static_cast<float>(at.x);
  const auto y = static_cast<float>(at.y);
  const auto inside = [x, y](const ExactArea& area) {
    return area.left < x && x < area.right && area.top < y && y < area.bottom;
  };
  for (const ExactArea& area : targets.exact)
    if (inside(area)) return at;
  for (const EnlargedArea& area : targets.enlarged)
    if (inside(area.bounds)) return {area.centre.x, area.centre.y, at.touch};
  // Squared distances spare a root: with a reach of 10, an offset of (6, 8) gives 100 and snaps,
  // while (7, 8) gives 113 and does not.
  const long long reach_squared =
      static_cast<long long>(targets.reach) * targets.reach;
  const SnapTarget* nearest = nullptr;
  long long nearest_squared = 0;
  for (const SnapTarget& target : targets.small) {
    const long long dx = static_cast<long long>(at.x) - target.x;
    const long long dy = static_cast<long long>(at.y) - target.y;
    const long long squared = dx * dx + dy * dy;
    if (squared > reach_squared) continue;
    // The null test comes first because the initial 0 in nearest_squared is no distance and would
    // beat every target.
    if (nearest == nullptr || squared < nearest_squared) {
      nearest = &target;
      nearest_squared = squared;
    }
  }
  if (nearest == nullptr) return at;
  return {nearest->x, nearest->y, at.touch};
}

}  // namespace screen
