// Planning the eleven nets from their figure tables.
#include "tools/print/net_plan.h"

#include <string>

namespace print {

std::vector<NetPlan> plan_nets() {
  std::vector<NetPlan> plans;
  int number = 1;
  for (const figures::NetFigure& figure : figures::kNetFigures) {
    try {
      NetShape shape = shape_of(figure);
      Folding folding = fold(shape);
      std::vector<GlueTab> tabs = choose_tabs(shape, folding.pairs);
      const Extent extent = extent_of(shape, tabs);
      plans.push_back({.number = number,
                       .figure = &figure,
                       .shape = std::move(shape),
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

}  // namespace print
