// The quiz's targets: a ring round each corner, a box on each side's middle,
// a box inside each square; a click counts on the nearest within reach.
#include "game/quiz_targets.h"

#include <algorithm>
#include <cmath>

#include "figures/net_figures.h"
#include "figures/quit_button.h"
#include "figures/quiz_layout.h"

namespace game {

namespace {

// How near a click must come to a corner, or to a side's line.
constexpr int kCornerReach = 14;
constexpr int kSideReach = 10;
// Smaller than kCornerReach, so a click a little outside the drawn ring still counts.
constexpr int kCornerRing = 10;
// A side's ring: this far across its line and short of its ends.
constexpr int kSideRingHalf = 6;
// Taken off each end, so the ring is 40 pixels shorter than the side and stays clear of the
// corners; it has to stay below half of kNetSquare or the box turns inside out.
constexpr int kSideRingShort = 20;
constexpr int kSquareRingInset = 22;

// Outline sides run straight across or down, so one coordinate is the same at both ends and only
// the other is really averaged, in whole pixels.
figures::PagePoint middle_of(const NetFolding& f, const OutlineSide& side) {
  const figures::PagePoint a = page_point(f.corners[side.from]);
  const figures::PagePoint b = page_point(f.corners[side.to]);
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The flag `quit` tells this target from the answers, whose place in the list is their index in
// the folding.
FocusTarget quit_target() {
  const figures::QuitButton& q = figures::kQuitButton;
  return {.ring = FocusTarget::Ring::Box,
          .box = {.left = q.left,
                  .top = q.top,
                  .right = q.right,
                  .bottom = q.bottom},
          .click = {(q.left + q.right) / 2, (q.top + q.bottom) / 2},
          .quit = true};
}

}  // namespace

// One grid step is kNetSquare pixels: point (2, 1) lies two squares right of the origin and one
// below. Targets, hits and label boxes all go through here, which keeps them in line with each
// other.
figures::PagePoint page_point(GridPoint point) {
  return {figures::kQuizNetOrigin.x + point.column * figures::kNetSquare,
          figures::kQuizNetOrigin.y + point.row * figures::kNetSquare};
}

// Pushes one target per corner, side or square in the folding's own order, so target i stands for
// the same thing as index i from quiz_hit. The quit button comes last, at the index equal to the
// number of answers; putting anything before the answers would shift them all.
std::vector<FocusTarget> quiz_targets(const NetFolding& folding,
                                      QuizQuestion question) {
  std::vector<FocusTarget> targets;
  switch (question) {
    case QuizQuestion::Point:
      for (const GridPoint corner : folding.corners) {
        const figures::PagePoint at = page_point(corner);
        targets.push_back({.ring = FocusTarget::Ring::Circle,
                           .centre = at,
                           .radius = kCornerRing,
                           .click = at});
      }
      break;
    case QuizQuestion::Side:
      for (const OutlineSide& side : folding.sides) {
        const figures::PagePoint m = middle_of(folding, side);
        // Both ends in one row means the side runs across; the ring's long half then goes to x,
        // otherwise to y.
        const bool across =
            folding.corners[side.from].row == folding.corners[side.to].row;
        const int half_x =
            across ? figures::kNetSquare / 2 - kSideRingShort : kSideRingHalf;
        const int half_y =
            across ? kSideRingHalf : figures::kNetSquare / 2 - kSideRingShort;
        targets.push_back({.ring = FocusTarget::Ring::Box,
                           .box = {.left = m.x - half_x,
                                   .top = m.y - half_y,
                                   .right = m.x + half_x,
                                   .bottom = m.y + half_y},
                           .click = m});
      }
      break;
    case QuizQuestion::Face:
      for (const Square& s : folding.squares) {
        // A square's column and row are also the grid point of its top-left corner.
        const figures::PagePoint tl = page_point({s.column, s.row});
        const int inset = kSquareRingInset;
        targets.push_back(
            {.ring = FocusTarget::Ring::Box,
             .box = {.left = tl.x + inset,
                     .top = tl.y + inset,
                     .right = tl.x + figures::kNetSquare - inset,
                     .bottom = tl.y + figures::kNetSquare - inset},
             .click = {tl.x + figures::kNetSquare / 2,
                       tl.y + figures::kNetSquare / 2}});
      }
      break;
  }
  targets.push_back(quit_target());
  return targets;
}

// Measures the click against the same page points the targets use and gives the index of what it
// is on, or nothing when all are out of reach. The quit button is not looked at here.
std::optional<int> quiz_hit(const NetFolding& folding, QuizQuestion question,
                            float x, float y) {
  std::optional<int> hit;
  double nearest = 1e9;
  // Keeps the nearest candidate so far. A distance equal to the reach still counts, and on equal
  // distances the earlier index stays because the comparison is strict.
  const auto consider = [&](int index, double distance, double reach) {
    if (distance <= reach && distance < nearest) {
      nearest = distance;
      hit = index;
    }
  };
  switch (question) {
    case QuizQuestion::Point:
      for (std::size_t i = 0; i < folding.corners.size(); ++i) {
        const figures::PagePoint p = page_point(folding.corners[i]);
        consider(static_cast<int>(i), std::hypot(x - p.x, y - p.y),
                 kCornerReach);
      }
      break;
    case QuizQuestion::Side:
      for (std::size_t i = 0; i < folding.sides.size(); ++i) {
        const OutlineSide& side = folding.sides[i];
        const figures::PagePoint a = page_point(folding.corners[side.from]);
        const figures::PagePoint b = page_point(folding.corners[side.to]);
        // Sides are across or down: the distance to the segment.
        const double cx =
            std::clamp<double>(x, std::min(a.x, b.x), std::max(a.x, b.x));
        // For a side running across, both bounds are the same y, so cy is the line itself. The min
        // and max are needed because a clockwise outline also runs leftwards and upwards, and
        // std::clamp wants its lower bound first.
        const double cy =
            std::clamp<double>(y, std::min(a.y, b.y), std::max(a.y, b.y));
        // Beyond a side's end the distance is to its end corner, so a click right on a corner is
        // equally near both sides there and goes to the lower index.
        consider(static_cast<int>(i), std::hypot(x - cx, y - cy), kSideReach);
      }
      break;
    case QuizQuestion::Face:
      for (std::size_t i = 0; i < folding.squares.size(); ++i) {
        const figures::PagePoint tl =
            page_point({folding.squares[i].column, folding.squares[i].row});
        // The bounds are strict, so a click exactly on the line between two squares belongs to
        // neither, and no distance has to be compared.
        if (x > tl.x && x < tl.x + figures::kNetSquare && y > tl.y &&
            y < tl.y + figures::kNetSquare)
          hit = static_cast<int>(i);
      }
      break;
  }
  return hit;
}

}  // namespace game
