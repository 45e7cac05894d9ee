// Where the folding quiz draws its corner labels and the net's number, as
// page boxes, so that the drawing and the tests agree on them.
#pragma once

#include "figures/figure_types.h"
#include "game/quiz_folding.h"

namespace game {

// The box of corner `corner`'s label, `width` pixels wide: just outside the
// net, away from the middles of the squares that meet there.
figures::PageBox quiz_label_box(const NetFolding& folding, int corner,
                                int width);

// The box of the net's number "No.N" (figures::kQuizNumberAt), drawn less
// tall than on the plain page so that it ends above the question's row.
// `width` is its width at a factor of 1.
inline constexpr int kQuizNumberFactor = 5;
inline constexpr int kQuizNumberVFactor = 6;
figures::PageBox quiz_number_box(int net, int width);

}  // namespace game
