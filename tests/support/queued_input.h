// Input queued for a program on the headless backend, one step per poll.
#pragma once

#include <chrono>
#include <deque>
#include <functional>

#include "platform/headless/headless_backend.h"

namespace testing_support {

// Each step takes effect at one button poll, so a press is seen by the loop
// waiting for a press and its release by the loop waiting for the release.
// A poll with nothing queued throws Exhausted: the program waits for input
// there, and the run stops so that tests can look at it.
class QueuedInput {
 public:
  struct Exhausted {};

  void attach(screen::HeadlessBackend& backend) {
    backend.on_button_read = [this](screen::HeadlessBackend& b) {
      if (steps_.empty()) throw Exhausted{};
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step(b);
    };
  }

  void press(int x, int y) { button(x, y, true); }
  void release(int x, int y) { button(x, y, false); }
  void click(int x, int y) {
    press(x, y);
    release(x, y);
  }
  void move(int x, int y) {
    steps_.push_back([=](screen::HeadlessBackend& b) { b.set_pointer(x, y); });
  }
  // Advances the clock at the next poll.
  void wait(int seconds) {
    steps_.push_back(
        [=](screen::HeadlessBackend& b) { b.advance_clock(seconds); });
  }
  void wait(std::chrono::nanoseconds time) {
    steps_.push_back([=](screen::HeadlessBackend& b) { b.advance_time(time); });
  }

 private:
  void button(int x, int y, bool down) {
    steps_.push_back([=](screen::HeadlessBackend& b) {
      b.set_pointer(x, y);
      b.set_button(down);
    });
  }

  std::deque<std::function<void(screen::HeadlessBackend&)>> steps_;
};

}  // namespace testing_support
