// The folding quiz's corner labels, in the order they are given round the
// outline from the corner asked about: ア, イ, ウ, ...
#pragma once

#include <array>

#include "figures/texts.h"

namespace figures {

// A net's outline has fourteen corners.
inline constexpr std::array<const Text*, 14> kQuizLabels = {
    &texts::kQuizLabel1,   // ア: the corner asked about
    &texts::kQuizLabel2,   // イ: one end of the edge asked about
    &texts::kQuizLabel3,   // ウ: its other end
    &texts::kQuizLabel4,   // エ
    &texts::kQuizLabel5,   // オ
    &texts::kQuizLabel6,   // カ
    &texts::kQuizLabel7,   // キ
    &texts::kQuizLabel8,   // ク
    &texts::kQuizLabel9,   // ケ
    &texts::kQuizLabel10,  // コ
    &texts::kQuizLabel11,  // サ
    &texts::kQuizLabel12,  // シ
    &texts::kQuizLabel13,  // ス
    &texts::kQuizLabel14,  // セ
};

}  // namespace figures
