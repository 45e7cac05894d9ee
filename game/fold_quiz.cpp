// FoldQuiz: the picked net drawn large with its corners labelled, and its
// three questions asked one after another; a click on the asked kind of
// thing folds the net, and a right one goes on to the next question.
#include "figures/markers.h"
#include "figures/net_figures.h"
#include "figures/quiz_layout.h"
#include "figures/texts.h"
#include "game/program.h"
#include "game/quiz_targets.h"

namespace game {

namespace {

// The thing asked about and the one answer.
std::pair<int, int> asked_and_answer(const QuizQuestions& q,
                                     QuizQuestion question) {
  switch (question) {
    case QuizQuestion::Point:
      return {q.point, q.point_answer};
    case QuizQuestion::Side:
      return {q.side, q.side_answer};
    case QuizQuestion::Face:
      break;
  }
  return {q.face, q.face_answer};
}

// What a corner, side or square meets on the cube (faces, for a square).
std::optional<int> landing_of(const QuizQuestions& q, QuizQuestion question,
                              int index) {
  const NetFolding& f = q.folding;
  switch (question) {
    case QuizQuestion::Point: {
      const std::vector<int> meeting = corners_meeting(f, index);
      if (meeting.empty()) return std::nullopt;
      return meeting.front();
    }
    case QuizQuestion::Side:
      return f.sides[index].partner;
    case QuizQuestion::Face:
      break;
  }
  return opposite_of(f, index);
}

}  // namespace

void Program::FoldQuiz() {
  quiz.questions = quiz_questions(static_cast<int>(II));
  if (quiz.questions->labels.empty()) return;  // no net without questions
  X = static_cast<float>(figures::kQuizNetOrigin.x);
  Y = static_cast<float>(figures::kQuizNetOrigin.y);
  DrawNetFigure(static_cast<int>(II));
  DrawQuizLabels();
  for (const QuizQuestion question :
       {QuizQuestion::Point, QuizQuestion::Side, QuizQuestion::Face}) {
    quiz.asked = question;
    quiz.targets = quiz_targets(quiz.questions->folding, question);
    const auto [asked, answer] = asked_and_answer(*quiz.questions, question);
    for (;;) {
      AskQuestion();
      focus.use(quiz.targets);
      access = AccessState{.shown = AccessState::Shown::Quiz,
                           .stale = true,
                           .focused = std::nullopt};
      WaitForClick();
      screen.ServiceEvents();
      if (figures::kQuitHitBox.contains(MX, MY)) {
        left_by_quit_at = release_at;
        return;
      }
      const std::optional<int> hit =
          quiz_hit(quiz.questions->folding, question, MX, MY);
      if (!hit || *hit == asked) continue;
      const bool right = *hit == answer;
      // Right: what meets what; wrong: where the clicked one goes.
      const int told = right ? asked : *hit;
      const std::optional<int> meets =
          right ? answer : landing_of(*quiz.questions, question, told);
      std::string said(SpokenOf(right ? figures::texts::kQuizRight
                                      : figures::texts::kQuizWrong));
      if (meets) {
        said += ' ' + QuizTargetName(told) + ' ';
        said += SpokenOf(question == QuizQuestion::Face
                             ? figures::texts::kQuizOpposite
                             : figures::texts::kQuizMeets);
        said += ' ' + QuizTargetName(*meets);
      }
      screen.Announce(
          said, right ? screen::Urgency::Polite : screen::Urgency::Assertive);
      ShowQuizFold(*hit);
      if (right) break;
    }
  }
}

}  // namespace game
