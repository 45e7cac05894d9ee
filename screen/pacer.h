// Pacing of the event checks: a virtual clock, sleeps, and idle detection.
//
// The program's pauses are counts of event checks, not times. To make them
// last the same on every machine, each check advances a virtual clock by a
// fixed tick; whenever the virtual clock runs ahead of real time the backend
// sleeps the difference. With the tick of 3 µs, the flash of 150,000 checks
// lasts 0.45 s and the hold of 1,000,000 checks 3 s, provided one check costs
// less than a tick (it costs a few nanoseconds).
//
// A pause (a stretch of event checks without a poll of the button and
// without drawing) runs on its own: its virtual clock starts at its first
// check-in when its page is on the screen then, or else from the present
// that shows it (the backend tells both: settle() and note_present()),
// time lost during it (a sleep that overran,
// a stretch the system did not schedule the program: a processor quota, a
// throttled browser tab) is caught up instead of lengthening it, input
// during it does not move its clock, and when it ends the lead its last
// checks ran ahead is slept off, however short. So a pause keeps its real
// length to the timer's precision, from the present that shows it to the
// present that takes it away, and its sleeps can be long (few wake-ups).
//
// While the program polls the button or draws, the virtual clock is not let
// lag behind real time (by more than `max_lag`, none by default). When the
// program starts answering input, the backend calls restart(): input that
// cuts a pacing sleep short is answered at once instead of after the rest of
// the sleep, and after a blocked wait the clock starts afresh.
//
// The pacer also tells when the program is idle: it is polling the mouse
// button and every poll for `idle_after` of real time returned the same
// state. Then the backend may block until the next platform event. And it
// tells when the program has not polled at all for `idle_after`: it is in
// a pause (the wrong-answer flash, the hold after a rating), and clicks made
// meanwhile were not meant for whatever it shows next.
//
// Everything here is arithmetic on times passed in, so that the window and
// the browser backends share it and tests drive it with a fake clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace screen {

class Pacer {
 public:
  using Nanoseconds = std::chrono::nanoseconds;

  struct Settings {
    Nanoseconds tick{3'000};  // virtual time of one event check
    // How far the virtual clock may lag while the program polls or draws.
    Nanoseconds max_lag{0};
    // Shorter sleeps are not worth a wake-up (except the one that ends a
    // pause exactly). One frame: longer ones would keep a window that needs
    // drawing again waiting.
    Nanoseconds min_sleep{16'000'000};
    Nanoseconds idle_after{100'000'000};
    // The real clock is read once per this many checks: every 192 µs of
    // virtual time at 3 µs a tick, far below min_sleep, and seldom enough
    // that a slow clock (a browser's) costs little.
    int calls_per_check = 64;
  };

  struct Decision {
    Nanoseconds sleep{0};   // how long to sleep now; zero for none
    bool idle = false;      // the program waits for input: block on events
    bool unpolled = false;  // no poll for idle_after: the program is pausing
    // The sleep belongs to a pause (in it, or the lead that ends it): input
    // does not cut it short.
    bool firm = false;
  };

  Pacer(const Settings& settings, Nanoseconds now);

  // Counts one event check. True when the caller should read the real clock
  // and call settle(); false on the fast path.
  bool count_call() {
    virtual_now_ += settings_.tick;
    if (--calls_until_check_ > 0) return false;
    calls_until_check_ = settings_.calls_per_check;
    return true;
  }

  // Notes one poll of the mouse button and the state it returned.
  void note_button(int state) {
    polled_ = true;
    if (state != last_button_) {
      last_button_ = state;
      button_changed_ = true;
    }
  }

  // Notes that the page changed since the last check-in: the program draws.
  void note_drawing() { drawn_ = true; }

  // Notes a present: the page as it stands is on the screen from `now`. A
  // pause whose page was still waiting for it counts from now.
  void note_present(Nanoseconds now) {
    if (pausing_ && !pause_shown_) {
      virtual_now_ += now - pause_start_;
      pause_start_ = now;
    }
    pause_shown_ = true;
  }

  // Whether the screen shows the page as it stands at a check-in.
  enum class Shown {
    Current,  // nothing waits to be presented
    Pending,  // a change waits for its present (note_present)
  };

  // With the real time now and what the screen shows: starts, keeps or ends
  // a pause, pulls a lagging virtual clock up to max_lag behind now unless
  // the program paused since the last check-in, and says whether to sleep
  // or block. A pause counts from its first check-in when its page is shown
  // then, or else from the present that shows it: the pacer alone decides
  // which, from what it is told here and by note_present.
  Decision settle(Nanoseconds now, Shown shown);

  // Input arrived (after a blocked wait, or during a sleep): the virtual
  // clock starts again from the present, neither lagging nor ahead. In a
  // pause it keeps its own clock.
  void restart(Nanoseconds now) {
    if (!pausing_) virtual_now_ = now;
  }

  // The shortest sleep from now on (Settings::min_sleep at the start).
  void set_min_sleep(Nanoseconds min_sleep) { settings_.min_sleep = min_sleep; }

  Nanoseconds virtual_now() const { return virtual_now_; }

 private:
  Settings settings_;
  Nanoseconds virtual_now_;
  Nanoseconds last_poll_seen_;  // the check-in that last saw a poll
  int calls_until_check_;

  // The current run of polls that all returned the same state: when it
  // began, if the program is polling at all.
  bool polled_ = false;
  bool drawn_ = false;
  bool button_changed_ = false;
  int last_button_ = 0;
  bool streak_running_ = false;
  Nanoseconds streak_start_{0};

  // The pause the program is in, if any: since when, and whether its page
  // has been shown.
  bool pausing_ = false;
  bool pause_shown_ = false;
  Nanoseconds pause_start_{0};
};

}  // namespace screen
