// The queue of keys between platform events and the program's reads.
#include "screen/key_queue.h"

namespace screen {

void KeyQueue::push(Key key) {
  if (key == Key::None) return;
  ++arrivals_;
  if (waiting_.size() >= kCapacity) waiting_.pop_front();
  waiting_.push_back(key);
}

Key KeyQueue::take() {
  if (waiting_.empty()) return Key::None;
  const Key key = waiting_.front();
  waiting_.pop_front();
  return key;
}

}  // namespace screen
