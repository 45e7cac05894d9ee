// What a finger can hit in this program: the edge markers, with the buttons
// keeping their exact hit boxes.
#pragma once

#include <array>
#include <cstddef>

#include "figures/hit_box.h"
#include "figures/markers.h"
#include "screen/touch_snap.h"

namespace app {

// Markers 3 and 7, the closest pair, are 10 page pixels apart on each axis:
// a reach of 12 covers a fingertip's error without leaving any marker
// unreachable, and the nearest centre decides between the two.
inline constexpr int kFingerReach = 12;

inline constexpr auto kMarkerTargets = [] {
  std::array<screen::SnapTarget, figures::kMarkers.size()> targets{};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    targets[i] = {figures::kMarkers[i].x, figures::kMarkers[i].y};
  }
  return targets;
}();

constexpr screen::ExactArea exact_area(const figures::HitBox& box) {
  return {box.left, box.top, box.right, box.bottom};
}

// The OK button lies within reach of marker 10; a tap on it is still OK.
inline constexpr std::array<screen::ExactArea, 2> kExactButtons = {
    exact_area(figures::hit_box_of(figures::kOkButton)),
    exact_area(figures::kQuitHitBox)};

inline screen::TouchTargets touch_targets() {
  return {kMarkerTargets, kFingerReach, kExactButtons};
}

}  // namespace app
