// Keyboard play: a focus moved between the targets of the screen waited on,
// shown as a ring once a key has been pressed, and clicked by a key.
//
// Tab and BackTab step through the targets in order, the arrows go to the
// nearest target that way, Space and Enter click the target in focus, and
// Escape clicks the quit button. Until the first key the focus shows nothing
// (and that first key only shows it, unless it is Escape). The ring is drawn
// in a colour of its own over the page and the pixels under it are put back
// whenever it moves or a click is made, so the program's drawing never meets
// it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "game/focus_targets.h"
#include "screen/key.h"
#include "screen/page_area.h"
#include "screen/screen.h"

namespace game {

inline constexpr int kFocusColour = 12;

class KeyboardFocus {
 public:
  // The targets of the screen about to be waited on; a new screen puts the
  // focus on its first target.
  void use(std::span<const FocusTarget> targets);

  // Draws the ring where the focus is, if a key has been pressed.
  void show(screen::Screen& screen);
  // Puts back the page under the ring.
  void lift(screen::Screen& screen);

  // Answers one key: moves the focus, or returns the point to click.
  std::optional<figures::PagePoint> answer(screen::Key key,
                                           screen::Screen& screen);

  // Answers what an assistive technology asks: the focus moves to the
  // target (and shows from now on, as after a key); to click it, the point
  // to click is returned.
  std::optional<figures::PagePoint> answer(const screen::FocusRequest& request,
                                           screen::Screen& screen);

  bool shown() const { return under_.has_value(); }
  bool active() const { return active_; }
  std::size_t at() const { return at_; }

 private:
  std::size_t nearest(int dx, int dy) const;

  std::span<const FocusTarget> targets_;
  std::size_t at_ = 0;
  bool active_ = false;  // a key has been pressed
  std::optional<screen::PageArea> under_;
};

}  // namespace game
