// Where the folding quiz draws: its net lower than the puzzle's, so that
// the corners' labels above it stay clear of the instructions.
#pragma once

#include "figures/figure_types.h"

namespace figures {

// The drawing origin (X, Y) of the quiz's net, squares of kNetSquare.
inline constexpr PagePoint kQuizNetOrigin = {200, 75};

}  // namespace figures
