// A click as the program reads it: a press, a release, then the position;
// or a key that clicks where the keyboard focus is, or an assistive
// technology's click on a target.
#include "game/program.h"

namespace game {

void Program::WaitForClick() {
  // Scanning: the steps count from the start of each wait, so that a pause
  // (the flash, the hold, the opening) holds them.
  if (focus.scanning()) focus.restart_steps(screen.ClockTime());
  focus.show(screen);
  do {
    screen.ServiceEvents();
    if (focus.scanning())
      screen.WakeAt(focus.follow(screen.ClockTime(), screen));
    // The ring's steps move the assistive technology's focus too.
    DescribeWhenChanged();
    const screen::Key key = screen.ReadKey();
    std::optional<figures::PagePoint> click = focus.answer(key, screen);
    bool moved = key != screen::Key::None;
    if (!click) {
      if (const auto request = screen.ReadFocusRequest()) {
        click = focus.answer(*request, screen);
        moved = true;
      }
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
    // A key or a request that moved the ring: the steps go on from there.
    if (focus.scanning() && moved) focus.restart_steps(screen.ClockTime());
  } while (screen.MouseButton() == 0);
  press_at = screen.ClockTime();
  do {
    screen.ServiceEvents();
  } while (screen.MouseButton() != 0);
  release_at = screen.ClockTime();
  if (focus.scanning()) {
    // One switch: a click or a tap anywhere is the ringed target's.
    MX = static_cast<float>(focus.click().x);
    MY = static_cast<float>(focus.click().y);
  } else {
    MX = screen.MouseX();
    MY = screen.MouseY();
  }
  focus.lift(screen);
  ClearReason();
}

}  // namespace game
