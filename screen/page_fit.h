// Where the page sits in a window, and page pixels from window points.
//
// Two placements, both centred between black bars:
// - crisp: the page scaled by the largest whole number that fits the
//   drawable area, so that every page pixel is an exact square block;
// - fill: the largest 4:3 rectangle that fits, at whatever scale that is,
//   drawn by sharp scaling (page_blit.h).
// A drawable smaller than the page itself gets the fill rectangle in either
// placement: a fractional scale is better than cutting the page off.
//
// Until the user chooses, the page fills the screen only when the window
// does (full screen or maximised); a window of any other size keeps its
// crisp blocks.
#pragma once

#include <optional>
#include <string_view>

#include "screen/backend.h"

namespace screen {

struct Size {
  int width = 0;
  int height = 0;
};

enum class Scaling { Crisp, Fill };

// The page's rectangle in drawable pixels.
struct PagePlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int whole_scale = 0;  // the block size, or 0 for a fractional scale
};

PagePlacement place_page(Size drawable, Scaling scaling = Scaling::Crisp);

// "crisp" or "fill", as the command line and the web address give them.
std::optional<Scaling> parse_scaling(std::string_view word);

// The placement in force: the user's choice, once made (by an option at
// start or by the key), holds until the program ends; before it, fill
// exactly when the window fills the screen.
class ScalingChoice {
 public:
  ScalingChoice() = default;
  explicit ScalingChoice(std::optional<Scaling> chosen) : chosen_(chosen) {}

  Scaling in_force(bool window_fills_screen) const {
    if (chosen_) return *chosen_;
    return window_fills_screen ? Scaling::Fill : Scaling::Crisp;
  }
  // The key: the other placement than the one in force, from now on.
  void toggle(bool window_fills_screen) {
    chosen_ = in_force(window_fills_screen) == Scaling::Fill ? Scaling::Crisp
                                                             : Scaling::Fill;
  }

 private:
  std::optional<Scaling> chosen_;
};

// The page pixel under a window point. Window points and drawable pixels
// differ on high-density displays; the centre of the point is mapped, so
// the page pixel is the one that covers the centre of the drawable pixel
// under it at any placement. A point on a bar lies off the page (negative,
// or at least 640 or 480).
Pointer page_point(int window_x, int window_y, Size window, Size drawable,
                   const PagePlacement& placement);

// The largest whole multiple of the page that fits a usable display area
// once `frame` (room for the window's decorations) is added; at least 1.
int window_scale(Size usable, Size frame);

}  // namespace screen
