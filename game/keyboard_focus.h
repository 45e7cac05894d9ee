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
//
// With one-switch scanning the ring shows from the start and steps by
// itself to the next target every period, counted on the program's clock
// from the moment the program began to wait; a switch clicks where it is.
#pragma once

#include <chrono>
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
  // Scanning every `period`; none for keyboard play only.
  explicit KeyboardFocus(std::optional<std::chrono::milliseconds> period = {})
      : period_(period), active_(period.has_value()) {}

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

  bool scanning() const { return period_.has_value(); }
  // Scanning: the ring's steps count from `now`, from the target it is on.
  void restart_steps(std::chrono::nanoseconds now);
  // Scanning: puts the ring where the clock has stepped it; returns the
  // moment of the next step.
  std::chrono::nanoseconds follow(std::chrono::nanoseconds now,
                                  screen::Screen& screen);
  // Where a click of the target in focus is made.
  figures::PagePoint click() const { return targets_[at_].click; }

  bool shown() const { return under_.has_value(); }
  bool active() const { return active_; }
  std::size_t at() const { return at_; }

 private:
  std::size_t nearest(int dx, int dy) const;

  std::optional<std::chrono::milliseconds> period_;
  std::chrono::nanoseconds steps_since_{0};
  std::size_t steps_from_ = 0;
  std::span<const FocusTarget> targets_;
  std::size_t at_ = 0;
  bool active_ = false;  // a key has been pressed
  std::optional<screen::PageArea> under_;
};

}  // namespace game
