// The check-in: events, presents, pacing sleeps, waits and dropped clicks.
#include "screen/check_in.h"

namespace screen {

CheckInSchedule::CheckInSchedule(CheckInPlatform& platform,
                                 const Settings& settings)
    : platform_(platform),
      settings_(settings),
      pacer_(settings.pacing, platform.now()),
      last_present_(platform.now() - std::chrono::seconds{1}),
      last_early_present_(last_present_),
      last_take_(platform.now()),
      last_yield_(platform.now()) {}

void CheckInSchedule::check_in() {
  const Nanoseconds now = platform_.now();
  if (now - last_take_ >= settings_.take_interval) take_events(now);
  const bool settled = page_->version == version_at_check_;
  version_at_check_ = page_->version;
  if (!settled) pacer_.note_drawing();
  const Pacer::Decision decision = pacer_.settle(now);
  // The page a pause starts on is shown at once, even within a frame of the
  // last present: the pause's length counts from here.
  present_if_due(now, settled, decision.pause_started);
  if (decision.unpolled) buttons_.drop_clicks();
  if (decision.idle) {
    wait_for_input();
  } else if (decision.sleep > Nanoseconds{0}) {
    sleep_until(now + decision.sleep);
  } else if (settings_.yield_interval > Nanoseconds{0} &&
             now - last_yield_ >= settings_.yield_interval) {
    sleep_until(now);
  }
}

void CheckInSchedule::take_events(Nanoseconds now) {
  last_take_ = now;
  platform_.take_events();
}

bool CheckInSchedule::present_pending() const {
  return page_ != nullptr &&
         (damaged_ || !shown_any_ || page_->version != shown_version_);
}

void CheckInSchedule::present_if_due(Nanoseconds now, bool settled,
                                     bool at_once) {
  if (!present_pending()) return;
  // At most one present a frame, and one more for the start of a pause.
  const bool early = now - last_present_ < kFrame;
  if (early && (!at_once || now - last_early_present_ < kFrame)) return;
  // The program is drawing: show its drawing once it pauses, not half done;
  // a page drawn on without a pause is shown as it stands once a frame.
  if (!settled && !damaged_) {
    if (!deferring_) {
      deferring_ = true;
      deferred_since_ = now;
    }
    if (now - deferred_since_ < kFrame) return;
  }
  deferring_ = false;
  if (early) last_early_present_ = now;
  last_present_ = now;
  platform_.present(*page_, damaged_ || !shown_any_);
  shown_version_ = page_->version;
  shown_any_ = true;
  damaged_ = false;
}

void CheckInSchedule::sleep_until(Nanoseconds deadline) {
  const std::uint64_t arrivals = buttons_.arrivals();
  platform_.wait_until(deadline);
  const Nanoseconds now = platform_.now();
  last_take_ = now;
  last_yield_ = now;
  if (buttons_.arrivals() != arrivals) pacer_.restart(now);
}

void CheckInSchedule::wait_for_input() {
  if (present_pending()) {
    // Show the page once its frame is due; input ends the wait early.
    sleep_until(last_present_ + kFrame);
    present_if_due(platform_.now(), true, false);
    return;
  }
  platform_.wait_for_event();
  const Nanoseconds now = platform_.now();
  pacer_.restart(now);
  last_yield_ = now;
  take_events(now);
  present_if_due(now, true, false);
}

}  // namespace screen
