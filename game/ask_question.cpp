// AskQuestion: the question being asked below the net, in place of the one
// before, and said.
#include "figures/quiz_layout.h"
#include "figures/texts.h"
#include "game/program.h"

namespace game {

namespace {

// The question's row below the picture, cleared before it is drawn.
constexpr int kQuestionTop = figures::kQuizQuestionTop;
constexpr int kQuestionBottom = 443;
constexpr int kQuestionColour = 7;

const figures::Text& text_of(QuizQuestion question) {
  switch (question) {
    case QuizQuestion::Point:
      return figures::texts::kQuizPoint;
    case QuizQuestion::Side:
      return figures::texts::kQuizSide;
    case QuizQuestion::Face:
      break;
  }
  return figures::texts::kQuizFace;
}

}  // namespace

void Program::AskQuestion() {
  screen.ServiceEvents();
  screen.DrawLine(0, kQuestionTop, screen::kPageWidth - 1, kQuestionBottom, 0,
                  screen::LineMode::FilledBox, 0);
  const figures::Text& question = text_of(quiz.asked);
  screen.DrawText(TextOf(question), 0, kQuestionTop, 1, 1, kQuestionColour);
  screen.Announce(SpokenOf(question), screen::Urgency::Polite);
}

}  // namespace game
