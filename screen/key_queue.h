// The keys pressed and not yet read, between platform events and the program.
//
// The program reads at most one key at each of its polls, so keys are queued
// as they arrive. At most kCapacity wait; when more arrive (the program did
// not poll for a long time) the oldest is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "screen/key.h"

namespace screen {

class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 16;

  void push(Key key);
  // The oldest waiting key, or Key::None.
  Key take();
  // Forgets the waiting keys, as the button queue forgets clicks made
  // during a pause.
  void drop() { waiting_.clear(); }

  std::size_t waiting() const { return waiting_.size(); }
  // Keys pushed so far: a change tells that input arrived.
  std::uint64_t arrivals() const { return arrivals_; }

 private:
  std::deque<Key> waiting_;
  std::uint64_t arrivals_ = 0;
};

}  // namespace screen
