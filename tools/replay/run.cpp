// One run of the program under a script, and how it ended.
#include "tools/replay/run.h"

#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "screen/program_ended.h"
#include "screen/screen.h"

namespace replay {

// Control leaves the body by exception: what start() or body() throws unwinds to here and becomes
// an ending. An exception of another type passes through to the caller.
RunResult drive(Driver& driver, const std::function<void()>& body) {
  // Starts as ScriptFinished, so a body that simply returns is reported that way too.
  RunResult result;
  try {
    driver.start();
    body();
  } catch (const ScriptFinished&) {
    result.ending = Ending::ScriptFinished;
  } catch (const screen::ProgramEnded&) {
    result.ending = Ending::ProgramEnded;
    // A null pointer leaves unreached_line at its 0.
    if (const Line* line = driver.pending_line())
      result.unreached_line = line->line_number;
  } catch (const OutputFailed& failure) {
    result.ending = Ending::OutputFailed;
    result.failed_line = failure.line_number;
    result.reason = failure.reason;
  }
  return result;
}

RunResult run_script(const std::vector<Line>& lines, OutputSink& sink,
                     game::Options options,
                     std::vector<screen::DrawnText>* texts,
                     screen::Recorder* recorder) {
  // Later objects are handed earlier ones, so the declaration order matters: destruction runs in
  // reverse, the driver first and the backend last.
  screen::HeadlessBackend backend;
  screen::Screen screen(backend);
  screen.RecordTexts(texts);
  if (recorder != nullptr) screen.set_recorder(*recorder);
  game::Program program(screen, options);
  Driver driver(lines, program, sink);
  driver.attach(backend);
  return drive(driver, [&program] { program.Run(); });
}

}  // namespace replay
