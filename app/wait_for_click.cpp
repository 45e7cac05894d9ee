// A click as the program reads it: a press, a release, then the position.
#include "app/program.h"

namespace app {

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

}  // namespace app
