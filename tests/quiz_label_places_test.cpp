// The quiz's page of every net: no corner label touches the net's number,
// in the font's widths of the labels as written and in kana, and the
// number stays off the net's squares and above the question's row.
#include "game/quiz_label_places.h"

#include <gtest/gtest.h>

#include "figures/net_figures.h"
#include "figures/quiz_labels.h"
#include "figures/quiz_layout.h"
#include "game/quiz_questions.h"
#include "game/quiz_targets.h"
#include "screen/primitives.h"

namespace {

bool overlap(figures::PageBox a, figures::PageBox b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom &&
         b.top <= a.bottom;
}

class QuizPageOfEveryNet : public testing::TestWithParam<int> {};

TEST_P(QuizPageOfEveryNet, NoLabelTouchesTheNetsNumber) {
  const int net = GetParam();
  const game::QuizQuestions quiz = game::quiz_questions(net);
  ASSERT_EQ(quiz.labels.size(), figures::kQuizLabels.size());
  const figures::PageBox number = game::quiz_number_box(
      net, screen::symbol_width(figures::kNetFigures[net - 1].label));
  for (std::size_t k = 0; k < quiz.labels.size(); ++k)
    for (const std::string_view text :
         {figures::kQuizLabels[k]->standard, figures::kQuizLabels[k]->kana}) {
      const figures::PageBox label = game::quiz_label_box(
          quiz.folding, quiz.labels[k], screen::symbol_width(text));
      ASSERT_GT(label.right, label.left);
      EXPECT_FALSE(overlap(label, number))
          << "net " << net << ", label " << k + 1 << " at (" << label.left
          << ", " << label.top << ")";
    }
  for (const game::Square& s : quiz.folding.squares) {
    const figures::PagePoint at = game::page_point({s.column, s.row});
    const figures::PageBox square = {at.x, at.y, at.x + figures::kNetSquare,
                                     at.y + figures::kNetSquare};
    EXPECT_FALSE(overlap(square, number)) << "net " << net;
  }
  EXPECT_LT(number.bottom, figures::kQuizQuestionTop) << "net " << net;
}

INSTANTIATE_TEST_SUITE_P(Quiz, QuizPageOfEveryNet, testing::Range(1, 12));

}  // namespace
