// Everything a sheet needs about one net: its shape as on the screen, and the
// cut-out printed from it with its folding and tabs.
//
// The screen shows a net as the opened cube lies on the desk, coloured face
// down, seen from above: the inside of its faces. A cut-out is folded with
// its print outside, so it is printed the other way round, as its mirror
// image; folded, it gives the cube whose cuts the screen accepts.
#pragma once

#include <vector>

#include "figures/net_figures.h"
#include "tools/print/folding_names.h"
#include "tools/print/glue_tabs.h"

namespace print {

struct NetPlan {
  int number;  // 1..11
  const figures::NetFigure* figure;
  NetShape shape;             // as on the screen
  NetShape cutout;            // as printed on the cut-out sheet
  Folding folding;            // of the cut-out, print outside
  std::vector<GlueTab> tabs;  // one per glue pair, in pair order
  Extent extent;              // cut-out and tabs, in squares
};

// The eleven nets in order, from the figure tables the program draws.
// Throws BadNetTable, naming the net, when a table does not fold into a cube.
std::vector<NetPlan> plan_nets();

// The square of the cut-out that becomes the cube's top, opposite the base.
Cell top_square(const NetPlan& net);

}  // namespace print
