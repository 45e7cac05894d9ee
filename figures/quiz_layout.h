// Where the folding quiz draws: its net lower than the puzzle's, so that
// the corners' labels above it stay clear of the instructions.
#pragma once

#include <array>

#include "figures/figure_types.h"

namespace figures {

// The drawing origin (X, Y) of the quiz's net, squares of kNetSquare.
inline constexpr PagePoint kQuizNetOrigin = {200, 75};

// The question's row, below the net and its labels.
inline constexpr int kQuizQuestionTop = 428;

// The top-left corner of each net's number "No.N" on the quiz's page:
// where the plain program draws it, 25 px lower with the net, except where
// a corner label would touch it.
inline constexpr std::array<PagePoint, 11> kQuizNumberAt = {{
    {400, 305},  // net 1
    {400, 305},  // net 2
    {400, 305},  // net 3
    {400, 305},  // net 4
    {450, 305},  // net 5
    {450, 305},  // net 6
    {450, 305},  // net 7
    {250, 305},  // net 8
    {200, 305},  // net 9
    {180, 305},  // net 10
    {430, 305},  // net 11: right of キ
}};

}  // namespace figures
