// A focus target as an assistive technology is told of it: its name, role
// and state, the box its ring stands on and the point its click is made.
#pragma once

#include <string>

#include "game/focus_targets.h"
#include "screen/assistive.h"

namespace game {

screen::AccessibleTarget accessible_target(const FocusTarget& target,
                                           std::string name,
                                           screen::AccessibleTarget::Role role,
                                           bool pressed);

}  // namespace game
