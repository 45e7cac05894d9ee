// A click as the program reads it: a press, a release, then the position.
#include "game/program.h"

namespace game {

void Program::WaitForClick() {
  do {
    screen.ServiceEvents();
  } while (screen.MouseButton() == 0);
  press_at = screen.ClockTime();
  do {
    screen.ServiceEvents();
  } while (screen.MouseButton() != 0);
  release_at = screen.ClockTime();
  MX = screen.MouseX();
  MY = screen.MouseY();
}

}  // namespace game
