// The places of the quiz's labels and of its net's number.
#include "game/quiz_label_places.h"

#include <algorithm>
#include <cmath>

#include "figures/quiz_layout.h"
#include "game/quiz_targets.h"
#include "screen/font.h"

namespace game {

namespace {

// From the corner to the middle of its label.
constexpr double kLabelDistance = 15;

}  // namespace

// Adds up, for each square touching the corner, the step from that square's middle to the corner,
// and sets the label 15 pixels along the sum. One square with the corner at its top left gives
// (-0.5, -0.5), so the label's middle goes about 10.6 pixels left and up. Two squares side by side
// cancel across, leaving a push straight off their shared edge.
figures::PageBox quiz_label_box(const NetFolding& folding, int corner,
                                int width) {
  const GridPoint at_grid = folding.corners[corner];
  double dx = 0, dy = 0;
  for (const Square& s : folding.squares) {
    const int across = at_grid.column - s.column, down = at_grid.row - s.row;
    if (across < 0 || across > 1 || down < 0 || down > 1) continue;
    dx += across - 0.5;
    dy += down - 0.5;
  }
  // The floor avoids dividing by zero when the steps cancel, as for two squares touching only
  // diagonally.
  const double length = std::max(std::hypot(dx, dy), 1e-9);
  const figures::PagePoint at = page_point(at_grid);
  const double middle_x = at.x + kLabelDistance * dx / length;
  const double middle_y = at.y + kLabelDistance * dy / length;
  const int left = static_cast<int>(std::lround(middle_x - width / 2.0));
  const int top = static_cast<int>(
      std::lround(middle_y - screen::font::kGlyphHeight / 2.0));
  // Right and bottom are the last pixels inside the box, hence the -1.
  return {left, top, left + width - 1, top + screen::font::kGlyphHeight - 1};
}

figures::PageBox quiz_number_box(int net, int width) {
  // Nets count from 1, the table from 0.
  const figures::PagePoint at = figures::kQuizNumberAt[net - 1];
  const int left = at.x, top = at.y;
  return {left, top, left + kQuizNumberFactor * width - 1,
          top + kQuizNumberVFactor * screen::font::kGlyphHeight - 1};
}

}  // namespace game
