// The strokes with which RedrawEdge draws each edge in its current colour.
#pragma once

#include <array>

#include "figures/edge_table.h"
#include "figures/strokes.h"

namespace figures {

// Shade::Edge is CC; hidden edges take the hidden-edge colour CC − 1. Unlike
// the figure, edge 3 gets its whole thick stroke and edges 9 and 12 are drawn
// where the figure had erased them.
inline constexpr std::array<Stroke, 14> kEdgeRedraws = {{
    {.edge = 1},                          // front-left vertical
    {.edge = 2},                          // front-right vertical
    {.edge = 3, .shade = Shade::Hidden},  // back-left vertical
    {.edge = 4},                          // back-right vertical
    {.edge = 5},                          // top-left
    {.edge = 6},                          // top-right
    {.edge = 7},                          // top-front
    {.edge = 8},                          // top-back
    {.edge = 9, .shade = Shade::Hidden},  // bottom-left
    {.edge = 10},                         // bottom-right
    {.edge = 11},                         // bottom-front
    // Bottom-back: its three rows only, from x = X to X + 100.
    {.edge = 12, .pen = Pen::Line, .shift = {0, 0}, .shade = Shade::Hidden},
    {.edge = 12, .pen = Pen::Line, .shift = {0, 1}, .shade = Shade::Hidden},
    {.edge = 12, .pen = Pen::Line, .shift = {0, -1}, .shade = Shade::Hidden},
}};

// Every edge is redrawn, hidden ones in the hidden-edge colour only.
static_assert([] {
  for (int n = 1; n <= kEdgeCount; ++n) {
    int rows = 0;
    for (const Stroke& s : kEdgeRedraws) {
      if (s.edge != n) continue;
      ++rows;
      bool hidden_shade = s.shade == Shade::Hidden;
      if (hidden_shade != edge(n).hidden) return false;
    }
    if (rows == 0) return false;
  }
  return true;
}());

}  // namespace figures
