// The check-in: events, presents, pacing sleeps, waits and dropped clicks.
#include "screen/check_in.h"

namespace screen {

CheckInSchedule::CheckInSchedule(CheckInPlatform& platform,
                                 const Settings& settings)
    : platform_(platform),
      settings_(settings),
      pacer_(settings.pacing, platform.now()),
      last_present_(platform.now() - std::chrono::seconds{1}),
      last_take_(platform.now()),
      last_yield_(platform.now()) {}

void CheckInSchedule::check_in() {
  const Nanoseconds now = platform_.now();
  if (now - last_take_ >= settings_.take_interval) take_events(now);
  const bool settled = page_->version == version_at_check_;
  version_at_check_ = page_->version;
  if (!settled) pacer_.note_drawing();
  // A pause counts from the present that shows its page: the pacer keeps
  // that moment, told what is pending here and of every present made.
  const Pacer::Decision decision = pacer_.settle(
      now, present_pending() ? Pacer::Shown::Pending : Pacer::Shown::Current);
  present_if_due(now, settled);
  if (decision.idle && keys_.waiting() == 0) {
    wait_for_input();
  } else if (decision.sleep > Nanoseconds{0}) {
    sleep_until(now + decision.sleep, decision.firm);
  } else if (settings_.yield_interval > Nanoseconds{0} &&
             now - last_yield_ >= settings_.yield_interval) {
    sleep_until(now, false);
  }
  // Clicks made during a pause, its sleeps included, were aimed at what it
  // shows, not at the screen that follows it.
  if (decision.unpolled) {
    buttons_.drop_clicks();
    keys_.drop();
  }
}

void CheckInSchedule::take_events(Nanoseconds now) {
  last_take_ = now;
  const std::uint64_t before = arrivals();
  platform_.take_events();
  // Input: answered from the present on, not after the lead the polls ran.
  if (arrivals() != before) pacer_.restart(now);
}

bool CheckInSchedule::present_pending() const {
  return page_ != nullptr &&
         (damaged_ || !shown_any_ || page_->version != shown_version_);
}

void CheckInSchedule::present_if_due(Nanoseconds now, bool settled) {
  if (!present_pending() || now - last_present_ < kFrame) return;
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
  last_present_ = now;
  platform_.present(*page_, damaged_ || !shown_any_);
  shown_version_ = page_->version;
  shown_any_ = true;
  damaged_ = false;
  pacer_.note_present(now);
}

void CheckInSchedule::sleep_until(Nanoseconds deadline, bool firm) {
  const std::uint64_t before = arrivals();
  platform_.wait_until(deadline);
  Nanoseconds now = platform_.now();
  while (firm && now < deadline) {
    platform_.wait_until(deadline);
    now = platform_.now();
  }
  last_take_ = now;
  last_yield_ = now;
  if (arrivals() != before) pacer_.restart(now);
}

void CheckInSchedule::wait_for_input() {
  if (present_pending()) {
    // Show the page once its frame is due; input ends the wait early.
    sleep_until(last_present_ + kFrame, false);
    present_if_due(platform_.now(), true);
    return;
  }
  if (wake_at_ > platform_.now()) {
    // Input or the program's own next drawing, whichever comes first.
    sleep_until(wake_at_, false);
    pacer_.restart(platform_.now());
    return;
  }
  platform_.wait_for_event();
  const Nanoseconds now = platform_.now();
  pacer_.restart(now);
  last_yield_ = now;
  take_events(now);
  present_if_due(now, true);
}

}  // namespace screen
