// DrawQuizLabels: each corner's katakana just outside the net, away from
// the squares that meet there, and the net's number clear of them.
#include "figures/net_figures.h"
#include "figures/quiz_labels.h"
#include "game/program.h"
#include "game/quiz_label_places.h"

namespace game {

namespace {

constexpr int kLabelColour = 7;
constexpr int kNumberColour = 11;  // as DrawNet draws it

}  // namespace

void Program::DrawQuizLabels() {
  const QuizQuestions& q = *quiz.questions;
  const NetFolding& f = q.folding;
  for (std::size_t k = 0;
       k < q.labels.size() && k < figures::kQuizLabels.size(); ++k) {
    screen.ServiceEvents();
    const std::string_view label = TextOf(*figures::kQuizLabels[k]);
    const figures::PageBox box =
        quiz_label_box(f, q.labels[k], screen.TextWidth(label));
    screen.DrawText(label, static_cast<float>(box.left),
                    static_cast<float>(box.top), 1, 1, kLabelColour);
  }
  const int net = static_cast<int>(II);
  const std::string_view number = figures::kNetFigures[net - 1].label;
  const figures::PageBox box =
      quiz_number_box(net, screen::symbol_width(number));
  screen.ServiceEvents();
  screen.DrawSymbol(number, static_cast<float>(box.left),
                    static_cast<float>(box.top), kQuizNumberFactor,
                    kQuizNumberVFactor, kNumberColour);
}

}  // namespace game
