// Where a net's cut-out goes on its sheet, and which square sizes fit.
//
// A cut-out sheet is portrait; a net too wide for it (net 11 is five squares
// wide) gets a landscape sheet. The cut-out is never turned.
#pragma once

#include <optional>
#include <vector>

#include "tools/print/net_plan.h"
#include "tools/print/paper.h"
#include "tools/print/sheet_text.h"

namespace print {

// Smaller squares are too fiddly for children's hands to fold and glue.
inline constexpr double kSmallestSquareMm = 25.0;

struct CutoutLayout {
  Orientation orientation;
  PageSize page;
  double square_mm;
  double grid_x_mm;  // where the net's grid point (0, 0) lands on the page
  double grid_y_mm;
  double content_top_mm;  // below the heading
};

// The heading of net's cut-out sheet.
Heading cutout_heading(const NetPlan& net);

// Empty when the net with its tabs fits neither way round.
std::optional<CutoutLayout> cutout_layout(const NetPlan& net,
                                          const Paper& paper, double square_mm,
                                          const Typeface& type);

// The largest square size all `nets` fit with, in mm.
double largest_square_mm(const std::vector<NetPlan>& nets, const Paper& paper,
                         const Typeface& type);

}  // namespace print
