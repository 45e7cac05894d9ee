// ShowWrong: flashes 違います below the cube, then erases it.
#include <algorithm>

#include "figures/texts.h"
#include "game/program.h"

namespace game {

namespace {

struct Message {
  int x, y;
  int factor;  // horizontal and vertical
  int colour;
  int width;  // the most it may cover, below the cube and left of the nets
};
inline constexpr Message kWrongMessage = {
    .x = 0, .y = 250, .factor = 3, .colour = 5, .width = 192};
// A count of event checks, not a time; the backend paces them.
inline constexpr float kWrongPause = 150000;

}  // namespace

// Erasing draws the glyphs again in the background colour: whatever lay
// under them (net 10's label, net 11's left face) becomes background too.
// A longer text (the kana) is drawn smaller, so as to stay in its place.
void Program::ShowWrong() {
  const Message& m = kWrongMessage;
  const std::string_view text = TextOf(figures::texts::kWrong);
  const int factor = std::clamp(
      m.width / std::max(screen::symbol_width(text), 1), 1, m.factor);
  screen.DrawSymbol(text, m.x, m.y, factor, factor, m.colour);
  for (I = 1; I <= kWrongPause; I += 1) screen.ServiceEvents();
  screen.DrawSymbol(text, m.x, m.y, factor, factor, 0);
}

}  // namespace game
