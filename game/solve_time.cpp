// The solving time below the rating target, and the net counted as solved.
#include <algorithm>
#include <cmath>

#include "figures/rating_target.h"
#include "figures/texts.h"
#include "game/aid_texts.h"
#include "game/program.h"

namespace game {

namespace {

// Below the target (which ends at y 350) and below what the main loop
// clears (to y 420), where the nets' labels never reach: the time goes
// again, by itself, when the rating does.
constexpr int kTop = 424;
constexpr int kFactor = 2;
constexpr int kColour = figures::kTargetColour;

}  // namespace

void Program::ShowSolveTime() {
  aids.solved[static_cast<int>(II)] = true;
  const std::string text = with_number(TextOf(figures::texts::kSolveTime),
                                       static_cast<int>(std::max(TIM, 0.0f)));
  const int width = kFactor * screen.TextWidth(text);
  const int left = figures::kTargetCentre.x - width / 2;
  aids.under_time = screen::save_area(
      screen.page(), left, kTop, left + width - 1, kTop + 16 * kFactor - 1);
  screen.ServiceEvents();
  screen.DrawText(text, left, kTop, kFactor, kFactor, kColour);
}

void Program::EraseSolveTime() {
  if (!aids.under_time) return;
  screen::restore_area(screen.page(), *aids.under_time);
  aids.under_time.reset();
}

}  // namespace game
