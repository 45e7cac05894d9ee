// What the folding quiz keeps between its routines, beside the program's
// variables: the picked net's questions, the one being asked and the
// targets it can be answered on.
#pragma once

#include <optional>
#include <vector>

#include "game/focus_targets.h"
#include "game/quiz_questions.h"

namespace game {

enum class QuizQuestion { Point, Side, Face };

struct QuizState {
  std::optional<QuizQuestions> questions;
  QuizQuestion asked = QuizQuestion::Point;
  // The asked question's targets (corners, sides or squares, each by its
  // index), then the quit button.
  std::vector<FocusTarget> targets;
};

}  // namespace game
