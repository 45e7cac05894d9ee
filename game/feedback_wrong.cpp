// ShowWrong: flashes 違います below the cube, then erases it.
#include <algorithm>

#include "figures/texts.h"
#include "figures/wrong_message.h"
#include "game/program.h"

namespace game {

namespace {

// A count of event checks, not a time; the backend paces them.
inline constexpr float kWrongPause = 150000;

}  // namespace

// Erasing draws the glyphs again in the background colour: whatever lay
// under them (net 10's label, net 11's left face) becomes background too.
// A longer text (the kana) is drawn smaller, so as to stay in its place.
void Program::ShowWrong() {
  const figures::WrongMessage& m = figures::kWrongMessage;
  const std::string_view text = TextOf(figures::texts::kWrong);
  const int factor =
      std::clamp(m.width / std::max(screen.TextWidth(text), 1), 1, m.factor);
  screen.DrawText(text, m.x, m.y, factor, factor, m.colour);
  for (I = 1; I <= kWrongPause; I += 1) screen.ServiceEvents();
  screen.DrawText(text, m.x, m.y, factor, factor, 0);
}

}  // namespace game
