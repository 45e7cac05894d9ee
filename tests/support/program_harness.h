// Runs a whole program on the headless backend, fed by queued input.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "app/program.h"
#include "screen/headless_backend.h"
#include "screen/program_ended.h"
#include "screen/screen.h"

namespace testing_support {

// Queued input takes effect one step per button poll, so a press is seen by
// the loop waiting for a press and its release by the loop waiting for the
// release. When the queue is empty at a poll, the run stops there: the
// program is waiting for input, and tests look at the page and variables.
class ProgramHarness {
 public:
  enum class Outcome { WaitingForInput, ProgramEnded, ServiceLimit };

  ProgramHarness() {
    backend.on_button_read = [this](screen::HeadlessBackend& b) {
      if (steps_.empty()) throw InputExhausted{};
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step(b);
    };
    backend.on_service = [this](screen::HeadlessBackend& b) {
      if (service_limit_ && b.service_count() >= service_limit_)
        throw ServiceLimitReached{};
    };
  }

  void press(int x, int y) {
    steps_.push_back([=](screen::HeadlessBackend& b) {
      b.set_pointer(x, y);
      b.set_button(true);
    });
  }
  void release(int x, int y) {
    steps_.push_back([=](screen::HeadlessBackend& b) {
      b.set_pointer(x, y);
      b.set_button(false);
    });
  }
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

  // Stops the run once this many event checks have been made in total.
  void stop_after_service_count(std::uint64_t count) { service_limit_ = count; }

  // Runs StartUp and MainLoop once; queue all input before. A program
  // cannot be resumed, so a harness runs once.
  Outcome run() {
    try {
      program.Run();
    } catch (const InputExhausted&) {
      return Outcome::WaitingForInput;
    } catch (const ServiceLimitReached&) {
      return Outcome::ServiceLimit;
    } catch (const screen::ProgramEnded&) {
      return Outcome::ProgramEnded;
    }
    return Outcome::ProgramEnded;
  }

  const screen::Page& page() const { return screen.page(); }
  int pixel(int x, int y) const { return screen.page().at(x, y); }

  screen::HeadlessBackend backend;
  screen::Screen screen{backend};
  app::Program program{screen};

 private:
  struct InputExhausted {};
  struct ServiceLimitReached {};
  std::deque<std::function<void(screen::HeadlessBackend&)>> steps_;
  std::uint64_t service_limit_ = 0;
};

}  // namespace testing_support
