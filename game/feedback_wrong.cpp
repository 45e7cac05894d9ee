// ShowWrong: flashes 違います below the cube, then erases it.
#include "figures/texts.h"
#include "game/program.h"

namespace game {

namespace {

struct Message {
  int x, y;
  int h_factor, v_factor;
  int colour;
};
inline constexpr Message kWrongMessage = {
    .x = 0, .y = 250, .h_factor = 3, .v_factor = 3, .colour = 5};
// A count of event checks, not a time; the backend paces them.
inline constexpr float kWrongPause = 150000;

}  // namespace

// Erasing draws the glyphs again in the background colour: whatever lay
// under them (net 10's label, net 11's left face) becomes background too.
void Program::ShowWrong() {
  const Message& m = kWrongMessage;
  screen.DrawSymbol(figures::texts::kWrong, m.x, m.y, m.h_factor, m.v_factor,
                    m.colour);
  for (I = 1; I <= kWrongPause; I += 1) screen.ServiceEvents();
  screen.DrawSymbol(figures::texts::kWrong, m.x, m.y, m.h_factor, m.v_factor,
                    0);
}

}  // namespace game
