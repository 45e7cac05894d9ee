// Planning the eleven nets from their figure tables.
#include "tools/print/net_plan.h"

#include <algorithm>
#include <string>

namespace print {

// Turns each figure table into a plan: the shape is read, mirrored into the cut-out, and the
// cut-out is folded. Tabs are chosen from the glue pairs the folding yields, and the extent takes
// in both cut-out and tabs, so the steps must keep this order.
std::vector<NetPlan> plan_nets() {
  std::vector<NetPlan> plans;
  int number = 1;
  for (const figures::NetFigure& figure : figures::kNetFigures) {
    try {
      NetShape shape = shape_of(figure);
      NetShape cutout = mirrored(shape);
      Folding folding = fold(cutout);
      std::vector<GlueTab> tabs = choose_tabs(cutout, folding.pairs);
      const Extent extent = extent_of(cutout, tabs);
      // Shape, cutout, folding and tabs are moved from here, so whatever reads them must come
      // earlier.
      plans.push_back({.number = number,
                       .figure = &figure,
                       .shape = std::move(shape),
                       .cutout = std::move(cutout),
                       .folding = std::move(folding),
                       .tabs = std::move(tabs),
                       .extent = extent});
    } catch (const BadNetTable& e) {
      throw BadNetTable("net " + std::to_string(number) + ": " + e.what());
    }
    ++number;
  }
  return plans;
}

Cell top_square(const NetPlan& net) {
  // The base faces down (outward −z); the top faces up.
  const auto top =
      std::find_if(net.folding.faces.begin(), net.folding.faces.end(),
                   [](const FacePlacement& f) {
                     return f.outward == Point3{0, 0, 1};
                   });
  // fold() refuses two squares with one normal, so six squares cover all six faces and the search
  // finds one.
  return top->square;
}

}  // namespace print
