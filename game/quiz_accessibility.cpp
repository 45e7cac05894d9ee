// What the folding quiz says to an assistive technology: its screen, named
// for the net, and the corners, sides or squares the question asks among.
#include <string>
#include <vector>

#include "figures/quiz_labels.h"
#include "figures/texts.h"
#include "game/accessible_target.h"
#include "game/aid_texts.h"
#include "game/program.h"

namespace game {

// Puts the quiz screen into words for an assistive technology. DescribeQuiz walks quiz.targets and
// has QuizTargetName name each one but the quit button. The position in that list doubles as the
// index of a corner, side or square, whichever quiz.asked says, so the answers must stand in the
// folding's order with nothing before them. quiz.questions must be set before an answer is named.
std::string Program::QuizTargetName(int index) const {
  namespace t = figures::texts;
  const QuizQuestions& q = *quiz.questions;
  const auto label = [&](int corner) {
    const int k = label_of(q, corner);
    // A label number past the end of the table gives an empty string, so the target keeps its
    // general name.
    return k < static_cast<int>(figures::kQuizLabels.size())
               ? std::string(SpokenOf(*figures::kQuizLabels[k]))
               : std::string();
  };
  switch (quiz.asked) {
    case QuizQuestion::Point:
      return std::string(SpokenOf(t::kQuizPointName)) + label(index);
    case QuizQuestion::Side: {
      const OutlineSide& side = q.folding.sides[index];
      return std::string(SpokenOf(t::kQuizSideName)) + label(side.from) +
             label(side.to);
    }
    case QuizQuestion::Face:
      break;
  }
  std::string name = with_number(SpokenOf(t::kQuizFaceName), index + 1);
  if (index == q.face)
    name += " " + std::string(SpokenOf(t::kQuizColouredFace));
  return name;
}

void Program::DescribeQuiz() {
  namespace t = figures::texts;
  using screen::AccessibleTarget;
  std::vector<AccessibleTarget> targets;
  for (std::size_t i = 0; i < quiz.targets.size(); ++i) {
    const FocusTarget& target = quiz.targets[i];
    targets.push_back(
        accessible_target(target,
                          target.quit ? std::string(SpokenOf(t::kQuit))
                                      : QuizTargetName(static_cast<int>(i)),
                          AccessibleTarget::Role::Button, false));
  }
  // What is told is also kept in `access`, so that its record of the focus agrees with the
  // description; without an active ring it is empty.
  access.focused =
      focus.active() ? std::optional<std::size_t>(focus.at()) : std::nullopt;
  access.stale = false;
  screen.Describe(
      {.name = with_number(SpokenOf(t::kQuizScreen), static_cast<int>(II)),
       .targets = targets,
       .focused = access.focused});
}

}  // namespace game
