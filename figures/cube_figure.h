// The cube figure as DrawCube draws it: outline, base-face fills, the strokes
// over the painted face, and the legend.
#pragma once

#include <array>

#include "figures/edge_table.h"
#include "figures/strokes.h"

namespace figures {

// Step 1: eleven edges as thick strokes in C0. Edge 3 is left for later: it
// borders neither part of the base face. Edges 9 and 12 are drawn here only
// to close the base face for the fills.
inline constexpr std::array<Stroke, 11> kOutline = {{
    {.edge = 8},                        // top-back
    {.edge = 6},                        // top-right
    {.edge = 7, .way = Way::Against},   // top-front
    {.edge = 5, .way = Way::Against},   // top-left
    {.edge = 4},                        // back-right
    {.edge = 2},                        // front-right
    {.edge = 1},                        // front-left
    {.edge = 10},                       // bottom-right
    {.edge = 11, .way = Way::Against},  // bottom-front
    {.edge = 12},                       // bottom-back
    {.edge = 9, .way = Way::Against},   // bottom-left
}};

// Step 2: the base face, split in two by edge 2, is painted in C2 up to the
// C0 outline from one point in each part.
inline constexpr std::array<Offset, 2> kBaseFaceFills = {{
    {80, 110},   // the triangle right of edge 2
    {-20, 140},  // the quadrilateral left of it
}};

// Steps 3 to 6, over the painted face.
inline constexpr std::array<Stroke, 10> kOverBaseFace = {{
    // Hidden edge 3: only its x-shifted copies.
    {.edge = 3, .pen = Pen::Line, .shift = {0, 0}, .shade = Shade::Hidden},
    {.edge = 3, .pen = Pen::Line, .shift = {1, 0}, .shade = Shade::Hidden},
    {.edge = 3, .pen = Pen::Line, .shift = {-1, 0}, .shade = Shade::Hidden},
    // Erase edge 12: its three rows, the outer two twice; the x-shifted
    // copies stay, so the end pixel right of it keeps C0.
    {.edge = 12, .pen = Pen::Line, .shift = {0, 0}, .shade = Shade::Erase},
    {.edge = 12, .pen = Pen::Line, .shift = {0, 1}, .shade = Shade::Erase},
    {.edge = 12, .pen = Pen::Line, .shift = {0, -1}, .shade = Shade::Erase},
    {.edge = 12, .pen = Pen::Line, .shift = {0, 1}, .shade = Shade::Erase},
    {.edge = 12, .pen = Pen::Line, .shift = {0, -1}, .shade = Shade::Erase},
    // Erase edge 9 with its whole thick stroke.
    {.edge = 9, .way = Way::Against, .shade = Shade::Erase},
    // The top-back centre row again, where edge 3 covered its start.
    {.edge = 8, .pen = Pen::Line},
}};

// Step 7: the legend, at fixed page positions: a box in the cut colour CL
// beside the word 切る.
struct LegendBox {
  int left, top, right, bottom;
};
inline constexpr LegendBox kLegendBox = {
    .left = 0, .top = 79, .right = 20, .bottom = 81};
struct LegendText {
  int x, y;
  int colour;
};
inline constexpr LegendText kLegendText = {.x = 25, .y = 73, .colour = 11};

}  // namespace figures
