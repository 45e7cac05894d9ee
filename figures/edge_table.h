// The cube's twelve numbered edges: end points and which of them are hidden.
#pragma once

#include <array>

#include "figures/figure_types.h"

namespace figures {

// from → to is the direction in which RedrawEdge draws the edge. The hidden
// edges meet at the bottom back-left corner, which the viewer cannot see.
struct Edge {
  int number;
  Offset from;
  Offset to;
  bool hidden = false;
};

inline constexpr int kEdgeCount = 12;

// The cube has edges of 100 pixels in an oblique view: the receding edges run
// 50 across and 50 up. At the origin (80, 80) the figure spans x 29..181 and
// y 79..231 with its thick strokes. Comments name each edge's position.
// clang-format off
inline constexpr std::array<Edge, kEdgeCount> kEdges = {{
    {.number = 1, .from = {-50, 50}, .to = {-50, 150}},                  // front-left vertical
    {.number = 2, .from = {50, 50}, .to = {50, 150}},                    // front-right vertical
    {.number = 3, .from = {0, 0}, .to = {0, 100}, .hidden = true},       // back-left vertical
    {.number = 4, .from = {100, 0}, .to = {100, 100}},                   // back-right vertical
    {.number = 5, .from = {0, 0}, .to = {-50, 50}},                      // top-left, receding
    {.number = 6, .from = {100, 0}, .to = {50, 50}},                     // top-right, receding
    {.number = 7, .from = {-50, 50}, .to = {50, 50}},                    // top-front
    {.number = 8, .from = {0, 0}, .to = {100, 0}},                       // top-back
    {.number = 9, .from = {0, 100}, .to = {-50, 150}, .hidden = true},   // bottom-left, receding
    {.number = 10, .from = {100, 100}, .to = {50, 150}},                 // bottom-right, receding
    {.number = 11, .from = {-50, 150}, .to = {50, 150}},                 // bottom-front
    {.number = 12, .from = {0, 100}, .to = {100, 100}, .hidden = true},  // bottom-back
}};
// clang-format on

constexpr bool is_edge_number(int number) {
  return number >= 1 && number <= kEdgeCount;
}

// Edge `number`, 1..12.
constexpr const Edge& edge(int number) { return kEdges[number - 1]; }

static_assert(
    [] {
      for (int n = 1; n <= kEdgeCount; ++n)
        if (edge(n).number != n) return false;
      return true;
    }(),
    "rows are in edge order");

}  // namespace figures
