// Runs one routine of a program on the headless backend, fed by queued input.
#pragma once

#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "screen/program_ended.h"
#include "screen/screen.h"
#include "tests/support/queued_input.h"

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
    input_.attach(backend);
  }

  void press(int x, int y) { input_.press(x, y); }
  void release(int x, int y) { input_.release(x, y); }
  void click(int x, int y) { input_.click(x, y); }
  void move(int x, int y) { input_.move(x, y); }

  // Calls the routine, e.g. &game::Program::PickNet.
  Result call(void (game::Program::*routine)()) {
    try {
      (program.*routine)();
    } catch (const QueuedInput::Exhausted&) {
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
  game::Program program{screen};

 private:
  QueuedInput input_;
};

}  // namespace testing_support
