// The queue of button transitions between platform events and polls.
#include "screen/button_queue.h"

namespace screen {

void ButtonQueue::push(bool down, Pointer at) {
  if (down == latest_down()) {
    move(at);
    return;
  }
  ++arrivals_;
  if (waiting_.size() + 1 > kCapacity) {
    // The queue alternates, so its two oldest entries are one press and
    // one release (or release and press): dropping both keeps the order.
    waiting_.pop_front();
    waiting_.pop_front();
  }
  waiting_.push_back({down, at});
}

void ButtonQueue::move(Pointer at) {
  // While transitions wait, each keeps the position it happened at.
  if (waiting_.empty()) reported_.at = at;
}

void ButtonQueue::drop_clicks() {
  if (waiting_.empty()) return;
  const Transition last = waiting_.back();
  waiting_.clear();
  if (last.down != reported_.down) waiting_.push_back(last);
}

int ButtonQueue::poll() {
  if (!waiting_.empty()) {
    reported_ = waiting_.front();
    waiting_.pop_front();
  }
  return reported_.down ? 1 : 0;
}

}  // namespace screen
