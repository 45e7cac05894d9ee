// Moving the keyboard focus, drawing its ring and clicking with it.
#include "game/keyboard_focus.h"

#include <cstdlib>
#include <limits>

namespace game {

namespace {

using screen::Key;

// The ring is two outlines, the target's and one pixel further out.
constexpr int kRingWidth = 2;

screen::PageArea area_under(const FocusTarget& t, const screen::Page& page) {
  if (t.ring == FocusTarget::Ring::Circle) {
    // The reach of draw_ring's last outline, radius + 1 for a width of 2. The saved area must
    // cover all that is drawn, or lift would leave pixels behind.
    const int reach = t.radius + kRingWidth - 1;
    return screen::save_area(page, t.centre.x - reach, t.centre.y - reach,
                             t.centre.x + reach, t.centre.y + reach);
  }
  const int out = kRingWidth - 1;
  return screen::save_area(page, t.box.left - out, t.box.top - out,
                           t.box.right + out, t.box.bottom + out);
}

void draw_ring(const FocusTarget& t, screen::Screen& screen) {
  for (int step = 0; step < kRingWidth; ++step) {
    if (t.ring == FocusTarget::Ring::Circle) {
      screen.DrawCircle(t.centre.x, t.centre.y, t.radius + step, kFocusColour);
    } else {
      screen.DrawLine(t.box.left - step, t.box.top - step, t.box.right + step,
                      t.box.bottom + step, kFocusColour, screen::LineMode::Box,
                      0);
    }
  }
}

}  // namespace

void KeyboardFocus::use(std::span<const FocusTarget> targets) {
  // Compares where the list lies and its length, not its contents, so passing the same list again
  // keeps the focus. Only a view is kept: the targets must outlive their use here.
  if (targets.data() == targets_.data() && targets.size() == targets_.size())
    return;
  targets_ = targets;
  at_ = 0;
}

void KeyboardFocus::show(screen::Screen& screen) {
  // under_ doubles as the sign that the ring is up. Saving again would store the ring's own pixels
  // as page, so a second call does nothing.
  if (!active_ || under_ || targets_.empty()) return;
  under_ = area_under(targets_[at_], screen.page());
  draw_ring(targets_[at_], screen);
}

void KeyboardFocus::lift(screen::Screen& screen) {
  if (!under_) return;
  screen::restore_area(screen.page(), *under_);
  under_.reset();
}

std::optional<figures::PagePoint> KeyboardFocus::answer(
    Key key, screen::Screen& screen) {
  if (key == Key::None || targets_.empty()) return std::nullopt;
  // Handled before the first-key rule, so Escape works while no ring is shown.
  if (key == Key::Escape) {
    for (const FocusTarget& t : targets_)
      if (t.quit) return t.click;
    return std::nullopt;
  }
  if (!active_) {
    active_ = true;
    show(screen);
    return std::nullopt;
  }
  std::size_t next = at_;
  switch (key) {
    case Key::Space:
    case Key::Enter:
      // The ring is still on the page when the click is returned; the caller has to lift it.
      return targets_[at_].click;
    case Key::Tab:
      next = (at_ + 1) % targets_.size();
      break;
    case Key::BackTab:
      // The size is added before subtracting because the index is unsigned: from 0 of 5 targets,
      // (0 + 5 − 1) % 5 gives 4.
      next = (at_ + targets_.size() - 1) % targets_.size();
      break;
    case Key::Left:
      next = nearest(-1, 0);
      break;
    case Key::Right:
      next = nearest(1, 0);
      break;
    case Key::Up:
      next = nearest(0, -1);
      break;
    case Key::Down:
      next = nearest(0, 1);
      break;
    default:
      break;
  }
  if (next != at_) {
    // The old ring must go first, since show draws nothing while one is up.
    lift(screen);
    at_ = next;
  }
  show(screen);
  return std::nullopt;
}

std::optional<figures::PagePoint> KeyboardFocus::answer(
    const screen::FocusRequest& request, screen::Screen& screen) {
  // Refuses every index when there are no targets.
  if (request.target >= targets_.size()) return std::nullopt;
  active_ = true;
  if (request.target != at_) {
    lift(screen);
    at_ = request.target;
  }
  // Returns before show, so a focus that has just moved gets no ring ahead of the click.
  if (request.kind == screen::FocusRequest::Kind::Activate)
    return targets_[at_].click;
  show(screen);
  return std::nullopt;
}

void KeyboardFocus::restart_steps(std::chrono::nanoseconds now) {
  steps_since_ = now;
  steps_from_ = at_;
}

std::chrono::nanoseconds KeyboardFocus::follow(std::chrono::nanoseconds now,
                                               screen::Screen& screen) {
  // Needs a period, so call it only when scanning, and with `now` no earlier than the last
  // restart.
  const std::chrono::nanoseconds period = *period_;
  const auto steps = static_cast<std::size_t>((now - steps_since_) / period);
  if (!targets_.empty()) {
    // Counted from the start of the steps rather than from the last call, so late calls do not add
    // up to a delay. With a period of 1 s, 2.5 s after starting on target 1 of 4, two steps lead
    // to target 3 and the next is due at 3 s.
    const std::size_t next = (steps_from_ + steps) % targets_.size();
    if (next != at_) {
      lift(screen);
      at_ = next;
    }
    show(screen);
  }
  return steps_since_ +
         static_cast<std::chrono::nanoseconds::rep>(steps + 1) * period;
}

// The target whose click point lies most nearly straight ahead from the one
// in focus; the focus stays when nothing lies that way.
std::size_t KeyboardFocus::nearest(int dx, int dy) const {
  const figures::PagePoint from = targets_[at_].click;
  std::size_t best = at_;
  long best_cost = std::numeric_limits<long>::max();
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    const long x = targets_[i].click.x - from.x;
    const long y = targets_[i].click.y - from.y;
    const long ahead = x * dx + y * dy;
    const long aside = std::labs(x * dy - y * dx);
    // Also leaves out the target in focus, which is 0 ahead of itself.
    if (ahead <= 0) continue;
    // Distance to the side counts double: going right, a target 100 ahead costs 100, but one 50
    // ahead and 40 aside costs 130. On a tie the earlier target wins.
    const long cost = ahead + 2 * aside;
    if (cost < best_cost) {
      best_cost = cost;
      best = i;
    }
  }
  return best;
}

}  // namespace game
