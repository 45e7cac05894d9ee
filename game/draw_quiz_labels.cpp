// DrawQuizLabels: each corner's katakana just outside the net, away from
// the squares that meet there.
#include <algorithm>
#include <cmath>

#include "figures/quiz_labels.h"
#include "game/program.h"
#include "game/quiz_targets.h"

namespace game {

namespace {

constexpr int kLabelColour = 7;
// From the corner to the middle of its label.
constexpr double kLabelDistance = 15;
constexpr int kGlyphHeight = 16;

}  // namespace

void Program::DrawQuizLabels() {
  const QuizQuestions& q = *quiz.questions;
  const NetFolding& f = q.folding;
  for (std::size_t k = 0;
       k < q.labels.size() && k < figures::kQuizLabels.size(); ++k) {
    screen.ServiceEvents();
    const GridPoint corner = f.corners[q.labels[k]];
    // Away from the middles of the squares round the corner.
    double dx = 0, dy = 0;
    for (const Square& s : f.squares) {
      const int across = corner.column - s.column, down = corner.row - s.row;
      if (across < 0 || across > 1 || down < 0 || down > 1) continue;
      dx += across - 0.5;
      dy += down - 0.5;
    }
    const double length = std::max(std::hypot(dx, dy), 1e-9);
    const figures::PagePoint at = page_point(corner);
    const std::string_view label = TextOf(*figures::kQuizLabels[k]);
    const double middle_x = at.x + kLabelDistance * dx / length;
    const double middle_y = at.y + kLabelDistance * dy / length;
    screen.DrawText(
        label,
        static_cast<float>(
            std::lround(middle_x - screen.TextWidth(label) / 2.0)),
        static_cast<float>(std::lround(middle_y - kGlyphHeight / 2.0)), 1, 1,
        kLabelColour);
  }
}

}  // namespace game
