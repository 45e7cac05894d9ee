// Runs a whole program on the headless backend, fed by queued input.
#pragma once

#include <chrono>
#include <cstdint>

#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "screen/program_ended.h"
#include "screen/screen.h"
#include "tests/support/queued_input.h"

namespace testing_support {

// The whole program, StartUp and MainLoop, fed by queued input; the run
// stops where the program waits for more, and tests look at the page and
// the variables there.
class ProgramHarness {
 public:
  enum class Outcome { WaitingForInput, ProgramEnded, ServiceLimit };

  ProgramHarness() {
    input_.attach(backend);
    backend.on_service = [this](screen::HeadlessBackend& b) {
      if (service_limit_ && b.service_count() >= service_limit_)
        throw ServiceLimitReached{};
    };
  }

  void press(int x, int y) { input_.press(x, y); }
  void release(int x, int y) { input_.release(x, y); }
  void click(int x, int y) { input_.click(x, y); }
  void move(int x, int y) { input_.move(x, y); }
  void wait(int seconds) { input_.wait(seconds); }
  void wait(std::chrono::nanoseconds time) { input_.wait(time); }

  // Stops the run once this many event checks have been made in total.
  void stop_after_service_count(std::uint64_t count) { service_limit_ = count; }

  // Runs StartUp and MainLoop once; queue all input before. A program
  // cannot be resumed, so a harness runs once.
  Outcome run() {
    try {
      program.Run();
    } catch (const QueuedInput::Exhausted&) {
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
  game::Program program{screen};

 private:
  struct ServiceLimitReached {};
  QueuedInput input_;
  std::uint64_t service_limit_ = 0;
};

}  // namespace testing_support
