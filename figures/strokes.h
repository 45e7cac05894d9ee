// Strokes of the cube figure: one edge drawn as one line or as a thick stroke.
#pragma once

#include <array>

#include "figures/edge_table.h"

namespace figures {

enum class Pen {
  Thick,  // five lines: P–Q, then shifted x+1, x−1, y+1, y−1
  Line,   // one line, P–Q moved by the stroke's shift
};

enum class Way {
  Along,    // from the edge's `from` to its `to`
  Against,  // from `to` to `from`
};

// Colours relative to the colour a routine draws its edges in (C0 for the
// figure, CC when an edge is redrawn).
enum class Shade {
  Edge,    // that colour
  Hidden,  // one index below it: the hidden-edge colour
  Erase,   // 0, the background
};

struct Stroke {
  int edge;
  Pen pen = Pen::Thick;
  Way way = Way::Along;
  Offset shift = {0, 0};  // Pen::Line only
  Shade shade = Shade::Edge;
};

// The copies that make up a thick stroke, in drawing order.
inline constexpr std::array<Offset, 5> kThickStrokeCopies = {{
    {0, 0},   // the edge itself
    {1, 0},   // one pixel right
    {-1, 0},  // one pixel left
    {0, 1},   // one pixel down
    {0, -1},  // one pixel up
}};

}  // namespace figures
