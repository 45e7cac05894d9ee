// What a finger can hit in this program: the edge markers, with the buttons
// keeping their exact hit boxes; and, in the browser, what every pointer
// can hit, each target at least 24 × 24 CSS pixels with its snap area.
#pragma once

#include <array>
#include <cstddef>

#include "figures/hit_box.h"
#include "figures/markers.h"
#include "figures/pick_rules.h"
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
  return {kMarkerTargets,
          kFingerReach,
          kExactButtons,
          {},
          screen::TouchTargets::Pointers::Touch};
}

// In the browser every pointer snaps, the mouse's and a pen's too, so that
// each marker's area holds a square of 24 CSS pixels down to a page 768
// CSS pixels wide (1.2 CSS pixels a page pixel): 20 page pixels, which
// markers 3 and 7 (and 2 and 12), 14 pixels apart, leave each other only
// with a reach of 22 (web/tests/targets.test.mjs measures it). The net
// cells stay exact, so that no marker's reach takes a cell's edge; the OK
// button's area grows away from marker 10 to 34 × 27 live pixels, all
// landing on its centre. Only where a pointer lands grows: nothing drawn.
inline constexpr int kPointerReach = 22;

inline constexpr auto kExactCells = [] {
  std::array<screen::ExactArea, 11> cells{};
  std::size_t n = 0;
  for (const figures::PickRule& rule : figures::kPickRules) {
    if (rule.effect != figures::Effect::Pick) continue;
    // One pixel out: the grid lines between cells stay where they are too.
    cells[n++] = {rule.bounds.left - 1, rule.bounds.top - 1,
                  rule.bounds.right + 1, rule.bounds.bottom + 1};
  }
  return cells;
}();

inline constexpr std::array<screen::EnlargedArea, 1> kEnlargedOk = {{
    {.bounds = {.left = 159, .top = 206, .right = 194, .bottom = 234},
     .centre =
         {(figures::kOkButton.box.left + figures::kOkButton.box.right) / 2,
          (figures::kOkButton.box.top + figures::kOkButton.box.bottom) / 2}},
}};

inline constexpr auto kExactForPointers = [] {
  std::array<screen::ExactArea, 12> areas{};
  for (std::size_t i = 0; i < kExactCells.size(); ++i)
    areas[i] = kExactCells[i];
  areas.back() = exact_area(figures::kQuitHitBox);
  return areas;
}();

inline screen::TouchTargets pointer_targets() {
  return {kMarkerTargets, kPointerReach, kExactForPointers, kEnlargedOk,
          screen::TouchTargets::Pointers::Every};
}

}  // namespace app
