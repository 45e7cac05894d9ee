// Where a net's cut-out goes on its sheet, and which square sizes fit.
//
// A cut-out sheet is portrait; a net too wide for it (net 11 is five squares
// wide) gets a landscape sheet. The net is never turned, so it looks as it
// does on the screen.
#pragma once

#include <optional>
#include <vector>

#include "tools/print/net_plan.h"
#include "tools/print/paper.h"

namespace print {

inline constexpr double kSmallestSquareMm = 10.0;

struct CutoutLayout {
  Orientation orientation;
  PageSize page;
  double square_mm;
  double grid_x_mm;  // where the net's grid point (0, 0) lands on the page
  double grid_y_mm;
  double content_top_mm;  // below the heading
};

// Empty when the net with its tabs fits neither way round.
std::optional<CutoutLayout> cutout_layout(const NetPlan& net,
                                          const Paper& paper, double square_mm);

// The largest square size every net fits with, in mm.
double largest_square_mm(const std::vector<NetPlan>& nets, const Paper& paper);

}  // namespace print
