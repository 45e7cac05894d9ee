// A click as the program reads it: a press, a release, then the position.
#include "game/program.h"

namespace game {

void Program::WaitForClick() {
  do {
    screen.ServiceEvents();
  } while (screen.MouseButton() == 0);
  do {
    screen.ServiceEvents();
  } while (screen.MouseButton() != 0);
  MX = screen.MouseX();
  MY = screen.MouseY();
}

}  // namespace game
