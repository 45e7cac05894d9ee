// The schedule of a backend's check-ins, the same for every platform.
//
// The program calls ServiceEvents in every loop iteration; the pacer counts
// those calls and, every few of them, the backend checks in. What happens
// at a check-in is decided here, once, for the window and the browser alike:
//
// - Platform events are taken at most every `take_interval` while the
//   program runs, and always after a wait.
// - A present is due when the page changed (or the platform lost what it
//   showed) and a frame has passed since the last present. It waits until
//   the program pauses drawing, one check-in without a change (microseconds
//   when it runs), so that the answer to a click shows whole in one present;
//   a page drawn on for a whole frame without a pause is shown as it stands.
//   A pause counts from the present that shows its page, so that it lasts
//   its length on the screen.
// - The pacer decides whether to sleep (its virtual clock runs ahead of real
//   time) or to wait for input (the program polls the button and nothing
//   changed for a while). Before waiting for input, a pending page is shown
//   once its frame is due.
// - Input restarts the pacer, whenever a press, a release or a key arrives: the
//   answer comes at once, not after a sleep of the lead the polls ran ahead.
//   Input cuts no sleep of a pause short.
// - Clicks and keys made while the program does not poll the button at all
//   (in a pause: the wrong-answer flash, the hold after a rating) are
//   dropped: the program would never have seen them, and they were aimed at
//   what the pause shows, not at the screen that follows it.
// - A key taken in but not yet read is input to answer, not idleness: the
//   program is not left waiting for input while one waits.
// - A platform that must get control back regularly (a browser tab's one
//   thread) is let in at least every `yield_interval`.
// - While nobody can see the program, its pacing sleeps are longer.
//
// The platform supplies the clock, its events, presenting and waiting
// through CheckInPlatform; tests drive the schedule with a fake one.
#pragma once

#include <chrono>
#include <cstdint>

#include "screen/backend.h"
#include "screen/button_queue.h"
#include "screen/key.h"
#include "screen/key_queue.h"
#include "screen/pacer.h"
#include "screen/page.h"

namespace screen {

// One display frame at 60 Hz: the page is presented at most this often.
inline constexpr std::chrono::nanoseconds kFrame{16'000'000};

// What a backend does for the schedule.
class CheckInPlatform {
 public:
  using Nanoseconds = std::chrono::nanoseconds;

  virtual ~CheckInPlatform() = default;

  // The monotonic clock, from the program's start.
  virtual Nanoseconds now() = 0;
  // Handles every platform event waiting now, without waiting.
  virtual void take_events() = 0;
  // Shows the page: what changed since the last present, or all of it when
  // `whole` (the first present, or after the platform lost the picture).
  virtual void present(const Page& page, bool whole) = 0;
  // Lets the platform run until `deadline`, handling its events as they
  // come; returns early once a press, a release or a key arrived (the
  // schedule's arrivals() changed). With a deadline already past it still lets
  // the platform run once, if it needs that.
  virtual void wait_until(Nanoseconds deadline) = 0;
  // Blocks until the next platform event and handles it.
  virtual void wait_for_event() = 0;
};

class CheckInSchedule {
 public:
  using Nanoseconds = std::chrono::nanoseconds;

  struct Settings {
    Pacer::Settings pacing;
    // Platform events are taken at most this often while the program runs.
    Nanoseconds take_interval{1'000'000};
    // The longest the program runs without letting the platform in; zero
    // for a platform that needs no such turn.
    Nanoseconds yield_interval{0};
    // The shortest pacing sleep while nobody can see the program (a hidden
    // tab, a minimised window): nothing needs drawing again meanwhile, and
    // a pause still ends exactly, with a sixth of the wake-ups.
    Nanoseconds unwatched_sleep{100'000'000};
  };

  explicit CheckInSchedule(CheckInPlatform& platform)
      : CheckInSchedule(platform, Settings{}) {}
  CheckInSchedule(CheckInPlatform& platform, const Settings& settings);
  CheckInSchedule(const CheckInSchedule&) = delete;
  CheckInSchedule& operator=(const CheckInSchedule&) = delete;

  // One event check of the program, with the page as it stands.
  void service(const Page& page) {
    page_ = &page;
    if (pacer_.count_call()) check_in();
  }

  // One poll of the button, noted by the pacer.
  int read_button() {
    const int state = buttons_.poll();
    pacer_.note_button(state);
    return state;
  }
  Pointer pointer() const { return buttons_.pointer(); }
  // One poll of the keyboard.
  Key read_key() { return keys_.take(); }

  // Where the platform's events put presses, releases and moves, and keys.
  ButtonQueue& buttons() { return buttons_; }
  KeyQueue& keys() { return keys_; }
  // Presses, releases and keys so far: a change tells that input arrived.
  std::uint64_t arrivals() const {
    return buttons_.arrivals() + keys_.arrivals();
  }

  // The platform lost what it showed (exposed, resized): the next present
  // shows the whole page, due at once.
  void damage() { damaged_ = true; }

  // The program draws by itself at this moment: a wait for input ends then.
  void wake_at(Nanoseconds moment) { wake_at_ = moment; }

  // Whether anybody can see the program now (the tab or window is shown).
  void set_watched(bool watched) {
    pacer_.set_min_sleep(watched ? settings_.pacing.min_sleep
                                 : settings_.unwatched_sleep);
  }

  const Page* page() const { return page_; }

 private:
  void check_in();
  void take_events(Nanoseconds now);
  bool present_pending() const;
  // `settled`: the page did not change since the last check-in.
  void present_if_due(Nanoseconds now, bool settled);
  // Waits until the deadline or input (until the deadline, when `firm`);
  // input restarts the pacer.
  void sleep_until(Nanoseconds deadline, bool firm);
  void wait_for_input();

  CheckInPlatform& platform_;
  Settings settings_;
  Pacer pacer_;
  ButtonQueue buttons_;
  KeyQueue keys_;

  const Page* page_ = nullptr;
  std::uint64_t version_at_check_ = 0;  // the page at the last check-in
  std::uint64_t shown_version_ = 0;
  bool shown_any_ = false;
  bool damaged_ = false;
  bool deferring_ = false;  // a present waits for the drawing to pause
  Nanoseconds deferred_since_{0};
  Nanoseconds last_present_;
  Nanoseconds last_take_;
  Nanoseconds last_yield_;
  Nanoseconds wake_at_{0};
};

}  // namespace screen
