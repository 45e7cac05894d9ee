// Pacing of the event checks: pauses, the lag clamp, sleep lengths and idle
// streaks.
#include "screen/pacer.h"

#include <algorithm>

namespace screen {

Pacer::Pacer(const Settings& settings, Nanoseconds now)
    : settings_(settings),
      virtual_now_(now),
      last_poll_seen_(now),
      calls_until_check_(std::max(1, settings.calls_per_check)) {
  settings_.calls_per_check = calls_until_check_;
}

Pacer::Decision Pacer::settle(Nanoseconds now, Shown shown) {
  Decision decision;
  const bool pausing = !polled_ && !drawn_;
  bool pause_ended = false;
  if (pausing && !pausing_) {
    // A pause starts from the present, whatever the drawing before it left:
    // now, or when note_present() tells that its page is shown.
    pause_shown_ = shown == Shown::Current;
    pause_start_ = now;
    virtual_now_ = now;
  } else if (!pausing) {
    // A gap of a few checks between two strokes is no pause to end; a
    // stretch without polls as long as idle_after is (see `unpolled`).
    pause_ended = pausing_ && now - pause_start_ >= settings_.idle_after;
    virtual_now_ = std::max(virtual_now_, now - settings_.max_lag);
  }
  pausing_ = pausing;

  // A stretch without any poll (a pause, or drawing) breaks the streak; so
  // does a change of state, which starts a new one.
  if (polled_) last_poll_seen_ = now;
  if (!polled_) {
    streak_running_ = false;
  } else if (button_changed_ || !streak_running_) {
    streak_running_ = true;
    streak_start_ = now;
  }
  polled_ = false;
  drawn_ = false;
  button_changed_ = false;

  decision.idle =
      streak_running_ && now - streak_start_ >= settings_.idle_after;
  decision.unpolled = now - last_poll_seen_ >= settings_.idle_after;
  const Nanoseconds ahead = virtual_now_ - now;
  if (!decision.idle &&
      (ahead >= settings_.min_sleep || (pause_ended && ahead > Nanoseconds{0})))
    decision.sleep = ahead;
  decision.firm = pausing || pause_ended;
  return decision;
}

}  // namespace screen
