// A second way to find which outline sides of a net glue together, with no
// geometry in space: walk the outline and zip it shut from the corners.
//
// Each corner of the outline has an angle of 1, 2 or 3 quarter turns (the
// squares around it). A corner of 3 quarters is a whole cube corner, so the
// two sides meeting there must be glued to each other; gluing them merges
// their far ends into one corner whose angle is the sum. Repeating this
// until the outline is used up pairs all fourteen sides.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "tools/print/folding_names.h"

namespace print_test {

using SidePair =
    std::pair<print::SquareSide, print::SquareSide>;  // first < second

// Empty when the outline cannot be zipped shut (not a net of a cube).
std::optional<std::vector<SidePair>> zip_outline(
    const std::vector<print::Cell>& squares);

}  // namespace print_test
