// Targets a finger can hit: a tap near a small target counts as a tap on it.
//
// A fingertip covers far more than the 9 × 9 page pixels of an edge marker,
// and a child's aim is rough. A tap (a touch, never a mouse click) within
// `reach` page pixels of a small target's centre therefore lands on the
// centre of the nearest such target. Taps inside an exact area (a button
// with a hit box of its own) stay where they are, so that a tap on a
// button beside a marker is still a tap on the button.
//
// The targets are the program's figures; the mains hand them to the screen
// (see app/touch_targets.h), so that neither the program nor a backend needs
// to know of the other's concerns.
#pragma once

#include <span>

#include "screen/backend.h"

namespace screen {

struct SnapTarget {
  int x = 0;  // the centre, in page pixels
  int y = 0;
};

// Pointer positions strictly inside the bounds.
struct ExactArea {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

// A button's area made larger than its hit box: a pointer strictly inside
// lands on the button's centre.
struct EnlargedArea {
  ExactArea bounds;
  SnapTarget centre;
};

struct TouchTargets {
  std::span<const SnapTarget> small;
  int reach = 0;  // page pixels from a centre, the bound included
  std::span<const ExactArea> exact;
  std::span<const EnlargedArea> enlarged;  // after the exact areas
  // Which pointers snap: fingers (and pens), or every pointer, the mouse's
  // too, where the targets must be large for every pointer.
  enum class Pointers { Touch, Every };
  Pointers pointers = Pointers::Touch;
};

// Where a tap at `at` counts; other pointers are returned as they are,
// unless every pointer snaps. The nearest centre wins; at equal distances,
// the first in `small`.
Pointer snap_touch(Pointer at, const TouchTargets& targets);

}  // namespace screen
