// Where the folding quiz's corners, sides and squares lie on the page, and
// which of them a click is on.
#pragma once

#include <optional>
#include <vector>

#include "figures/figure_types.h"
#include "game/focus_targets.h"
#include "game/quiz_questions.h"
#include "game/quiz_state.h"

namespace game {

// A grid point of the net drawn at figures::kQuizNetOrigin.
figures::PagePoint page_point(GridPoint point);

// The targets of a question, in the order of the net's corners, sides or
// squares, then the quit button.
std::vector<FocusTarget> quiz_targets(const NetFolding& folding,
                                      QuizQuestion question);

// The corner, side or square a click at (x, y) is on, if any.
std::optional<int> quiz_hit(const NetFolding& folding, QuizQuestion question,
                            float x, float y);

}  // namespace game
