// What the keyboard focus can be on: the clickable things of each screen,
// each with the ring that shows the focus and the point a key clicks.
#pragma once

#include <span>

#include "figures/figure_types.h"

namespace game {

struct FocusTarget {
  enum class Ring { Box, Circle };
  Ring ring;
  // Box: the inner one of the ring's two outlines, corners included.
  // Circle: the inner circle, centre and radius.
  figures::PageBox box = {};
  figures::PagePoint centre = {};
  int radius = 0;
  // Inside the target's hit box, where its click is made.
  figures::PagePoint click;
  bool quit = false;  // the quit button, which Escape clicks
};

// The eleven net cells in order, then the quit button.
std::span<const FocusTarget> selection_targets();
// The twelve markers in edge order, the OK button, then the quit button.
std::span<const FocusTarget> cutting_targets();

}  // namespace game
