// The cube's six faces by the edges that bound them: which edges join which
// faces, and in what order round each face.
#pragma once

#include <array>
#include <string_view>

#include "figures/edge_table.h"

namespace figures {

// Each face lists its four edges clockwise as seen from inside the cube: as
// they lie on the page when the cube is opened flat with the bottom face
// down and the back of the cube towards the top of the page. The bottom face
// starts with its back edge.
struct CubeFace {
  std::string_view name;
  std::array<int, 4> edges;
};

// clang-format off
inline constexpr std::array<CubeFace, 6> kCubeFaces = {{
    {.name = "top",    .edges = {8, 5, 7, 6}},
    {.name = "bottom", .edges = {12, 10, 11, 9}},
    {.name = "front",  .edges = {7, 1, 11, 2}},
    {.name = "back",   .edges = {8, 4, 12, 3}},
    {.name = "left",   .edges = {5, 3, 9, 1}},
    {.name = "right",  .edges = {6, 2, 10, 4}},
}};
// clang-format on

// The bottom face is painted like the base face of every net.
inline constexpr int kBaseCubeFace = 1;

// Every edge bounds exactly two faces.
static_assert(
    [] {
      for (int e = 1; e <= kEdgeCount; ++e) {
        int faces = 0;
        for (const CubeFace& face : kCubeFaces)
          for (int edge : face.edges) faces += edge == e;
        if (faces != 2) return false;
      }
      return true;
    }(),
    "each edge joins two faces");

}  // namespace figures
