// Runs one routine of a program on the headless backend, fed by queued input.
#pragma once

#include <deque>
#include <functional>

#include "app/program.h"
#include "screen/headless_backend.h"
#include "screen/program_ended.h"
#include "screen/screen.h"

namespace testing_support {

// Like ProgramHarness, but for a single routine called directly: each queued
// step takes effect at one button poll, and a poll with nothing queued stops
// the routine there (it is waiting for input). The program's colour
// variables are set as start-up sets them; the page starts clear.
class RoutineDriver {
 public:
  enum class Result { Returned, WaitingForInput, ProgramEnded };

  RoutineDriver() {
    program.C0 = 7;
    program.C1 = 9;
    program.C2 = 3;
    program.CL = 11;
    backend.on_button_read = [this](screen::HeadlessBackend& b) {
      if (steps_.empty()) throw InputExhausted{};
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step(b);
    };
  }

  void press(int x, int y) { queue(x, y, true); }
  void release(int x, int y) { queue(x, y, false); }
  void click(int x, int y) {
    press(x, y);
    release(x, y);
  }
  void move(int x, int y) {
    steps_.push_back([=](screen::HeadlessBackend& b) { b.set_pointer(x, y); });
  }

  // Calls the routine, e.g. &app::Program::PickNet.
  Result call(void (app::Program::*routine)()) {
    try {
      (program.*routine)();
    } catch (const InputExhausted&) {
      return Result::WaitingForInput;
    } catch (const screen::ProgramEnded&) {
      return Result::ProgramEnded;
    }
    return Result::Returned;
  }

  int pixel(int x, int y) const { return screen.page().at(x, y); }
  const screen::Page& page() const { return screen.page(); }

  screen::HeadlessBackend backend;
  screen::Screen screen{backend};
  app::Program program{screen};

 private:
  struct InputExhausted {};

  void queue(int x, int y, bool down) {
    steps_.push_back([=](screen::HeadlessBackend& b) {
      b.set_pointer(x, y);
      b.set_button(down);
    });
  }

  std::deque<std::function<void(screen::HeadlessBackend&)>> steps_;
};

}  // namespace testing_support
