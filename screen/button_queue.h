// The mouse button as the program polls it, fed from platform events.
//
// The program reads the button in busy loops, so a short click may press
// and release between two reads. Transitions are therefore queued as they
// arrive and each poll takes at most one: a press and its release are seen
// by two polls, the press first, and the pointer belongs to the state just
// reported (after a release, the position of the release).
//
// Clicks made while the program was not polling at all (in a pause) can be
// dropped, keeping only whether the button is held now.
//
// While no transition waits, the pointer follows the mouse; moves made while
// one waits are not seen until the next move after the queue empties. At most
// kCapacity transitions wait; when more arrive (the program did not poll for
// a long time, during a pause), the oldest press and release are dropped
// together so that the queue still alternates and the latest clicks count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "screen/backend.h"

namespace screen {

class ButtonQueue {
 public:
  static constexpr std::size_t kCapacity = 16;

  struct Transition {
    bool down = false;
    Pointer at;
  };

  // The button went down or up at a page position. A transition to the
  // state the button already has only moves the pointer.
  void push(bool down, Pointer at);
  // The pointer moved with the button unchanged.
  void move(Pointer at);
  // Forgets the waiting clicks: at most the one transition to the button's
  // present state remains.
  void drop_clicks();

  // One poll: takes the oldest waiting transition, if any, and reports the
  // button state, 1 while held and 0 otherwise.
  int poll();
  // The pointer of the state the last poll reported.
  Pointer pointer() const { return reported_.at; }

  std::size_t waiting() const { return waiting_.size(); }
  // Presses and releases pushed so far: a change tells that input arrived.
  std::uint64_t arrivals() const { return arrivals_; }

 private:
  bool latest_down() const {
    return waiting_.empty() ? reported_.down : waiting_.back().down;
  }

  std::deque<Transition> waiting_;
  Transition reported_;
  std::uint64_t arrivals_ = 0;
};

}  // namespace screen
