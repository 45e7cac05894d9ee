// The edge markers, the OK button and the quit button's hit box, all at fixed
// page positions that match the cube figure at the origin (80, 80).
#pragma once

#include <array>

#include "figures/edge_table.h"
#include "figures/hit_box.h"
#include "figures/quit_button.h"

namespace figures {

// Marker k sits on the centre line of edge k.
struct Marker {
  int edge;
  int x;
  int y;
};

inline constexpr int kMarkerRadius = 5;
inline constexpr int kMarkerColour = 13;
// Half the side of a marker's hit box: 9 × 9 whole-number positions are live.
inline constexpr int kMarkerReach = 5;

inline constexpr std::array<Marker, kEdgeCount> kMarkers = {{
    {.edge = 1, .x = 30, .y = 190},    // front-left vertical
    {.edge = 2, .x = 130, .y = 190},   // front-right vertical
    {.edge = 3, .x = 80, .y = 140},    // back-left vertical
    {.edge = 4, .x = 180, .y = 140},   // back-right vertical
    {.edge = 5, .x = 55, .y = 105},    // top-left
    {.edge = 6, .x = 155, .y = 105},   // top-right
    {.edge = 7, .x = 90, .y = 130},    // top-front
    {.edge = 8, .x = 140, .y = 80},    // top-back
    {.edge = 9, .x = 55, .y = 205},    // bottom-left
    {.edge = 10, .x = 155, .y = 205},  // bottom-right
    {.edge = 11, .x = 90, .y = 230},   // bottom-front
    {.edge = 12, .x = 140, .y = 180},  // bottom-back
}};

constexpr HitBox hit_box_of(const Marker& m) {
  return {.left = static_cast<float>(m.x - kMarkerReach),
          .top = static_cast<float>(m.y - kMarkerReach),
          .right = static_cast<float>(m.x + kMarkerReach),
          .bottom = static_cast<float>(m.y + kMarkerReach)};
}

struct Button {
  struct {
    int left, top, right, bottom;
  } box;  // filled, corners included
  int box_colour;
  struct {
    int x, y;  // top-left corner
    int h_factor, v_factor;
    int colour;
  } text;
};

inline constexpr Button kOkButton = {
    .box = {.left = 160, .top = 210, .right = 190, .bottom = 230},
    .box_colour = 13,
    .text = {.x = 160, .y = 213, .h_factor = 2, .v_factor = 1, .colour = 0}};

// Clicks count strictly inside the button's box.
constexpr HitBox hit_box_of(const Button& b) {
  return {.left = static_cast<float>(b.box.left),
          .top = static_cast<float>(b.box.top),
          .right = static_cast<float>(b.box.right),
          .bottom = static_cast<float>(b.box.bottom)};
}

// The quit button is drawn at start-up; the cut loop only tests for it.
inline constexpr HitBox kQuitHitBox = {.left = figures::kQuitButton.left,
                                       .top = figures::kQuitButton.top,
                                       .right = figures::kQuitButton.right,
                                       .bottom = figures::kQuitButton.bottom};

static_assert(
    [] {
      for (int n = 1; n <= kEdgeCount; ++n)
        if (kMarkers[n - 1].edge != n) return false;
      return true;
    }(),
    "marker k is the marker of edge k");

}  // namespace figures
