// Running a script: the program on the headless backend, fed by the driver.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/options.h"
#include "tools/replay/driver.h"
#include "tools/replay/script.h"

namespace replay {

enum class Ending {
  ScriptFinished,  // every line took effect; the program waits for input
  ProgramEnded,    // the program ended itself, or the script closed it
  OutputFailed,    // an output could not be written
};

struct RunResult {
  Ending ending = Ending::ScriptFinished;
  // OutputFailed: the line and the reason.
  int failed_line = 0;
  std::string reason;
  // ProgramEnded: the first line that never took effect, 0 when none.
  int unreached_line = 0;
};

// Runs `body` (the program, or in tests a stand-in) under the driver,
// which must already be attached to the backend the body polls.
RunResult drive(Driver& driver, const std::function<void()>& body);

// StartUp and MainLoop of a fresh program with `options`, fed by `lines`.
// Every text the program draws goes into `texts` when it is given, and
// what the child did to `recorder` when it is given.
RunResult run_script(const std::vector<Line>& lines, OutputSink& sink,
                     game::Options options = {},
                     std::vector<screen::DrawnText>* texts = nullptr,
                     screen::Recorder* recorder = nullptr);

}  // namespace replay
