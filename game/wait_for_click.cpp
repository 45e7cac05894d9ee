// A click as the program reads it: a press, a release, then the position;
// or a key that clicks where the keyboard focus is, or an assistive
// technology's click on a target.
#include "game/program.h"

namespace game {

void Program::WaitForClick() {
  focus.show(screen);
  do {
    screen.ServiceEvents();
    DescribeWhenChanged();
    std::optional<figures::PagePoint> click =
        focus.answer(screen.ReadKey(), screen);
    if (!click) {
      if (const auto request = screen.ReadFocusRequest())
        click = focus.answer(*request, screen);
    }
    if (click) {
      // A key clicks at one moment: its press and its release.
      press_at = release_at = screen.ClockTime();
      MX = static_cast<float>(click->x);
      MY = static_cast<float>(click->y);
      focus.lift(screen);
      ClearReason();
      return;
    }
  } while (screen.MouseButton() == 0);
  press_at = screen.ClockTime();
  do {
    screen.ServiceEvents();
  } while (screen.MouseButton() != 0);
  release_at = screen.ClockTime();
  MX = screen.MouseX();
  MY = screen.MouseY();
  focus.lift(screen);
  ClearReason();
}

}  // namespace game
