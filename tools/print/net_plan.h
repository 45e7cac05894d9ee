// Everything a sheet needs about one net: its shape, folding and tabs.
#pragma once

#include <vector>

#include "figures/net_figures.h"
#include "tools/print/glue_tabs.h"
#include "tools/print/net_folding.h"
#include "tools/print/net_shape.h"

namespace print {

struct NetPlan {
  int number;  // 1..11
  const figures::NetFigure* figure;
  NetShape shape;
  Folding folding;
  std::vector<GlueTab> tabs;  // one per glue pair, in pair order
  Extent extent;              // net and tabs, in squares
};

// The eleven nets in order, from the figure tables the program draws.
// Throws BadNetTable, naming the net, when a table does not fold into a cube.
std::vector<NetPlan> plan_nets();

}  // namespace print
