// A focus target's ring, box or circle, as the box an assistive technology
// is given.
#include "game/accessible_target.h"

#include <utility>

namespace game {

// Copies the click point unchanged and reduces either kind of ring to four bounds, taking over the
// name by move.
screen::AccessibleTarget accessible_target(const FocusTarget& target,
                                           std::string name,
                                           screen::AccessibleTarget::Role role,
                                           bool pressed) {
  screen::AccessibleTarget told{.name = std::move(name),
                                .role = role,
                                .pressed = pressed,
                                .click_x = target.click.x,
                                .click_y = target.click.y};
  // A circle becomes the square that just encloses it: a centre x of 100 with radius 8 gives left
  // 92 and right 108. Only the circle branch reads centre and radius; any other ring takes its
  // bounds from box.
  if (target.ring == FocusTarget::Ring::Circle) {
    told.left = target.centre.x - target.radius;
    told.top = target.centre.y - target.radius;
    told.right = target.centre.x + target.radius;
    told.bottom = target.centre.y + target.radius;
  } else {
    told.left = target.box.left;
    told.top = target.box.top;
    told.right = target.box.right;
    told.bottom = target.box.bottom;
  }
  return told;
}

}  // namespace game
