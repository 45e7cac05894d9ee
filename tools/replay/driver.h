// The driver: a script's lines applied at the program's polls and checks.
//
// When each line takes effect. A poll is one read of the button state (one
// MouseButton call); an event check is one ServiceEvents call. The program
// checks events before every poll.
// - Lines take effect one at a time, in order. Every line except page-after
//   and png-after takes effect at a poll of its own, before the button
//   state is read there, and always at a later poll than the line before.
// - click X Y takes two polls: the press at one, the release at the next.
// - press, release, move and wait change the input (or the clock) at their
//   poll; that poll already reads the new state.
// - key NAME presses the key at its poll; the program reads it at its next
//   key poll, which comes before its next button poll.
// - page, png and vars also take a poll of their own and change no input:
//   the page is written, or the vars line printed, as the program stands
//   at that poll, before the next line can change anything. So "page" right
//   after a click shows what the program drew in answer to the click, up to
//   its next wait for input.
// - close takes effect at its poll: the window is closed, the program ends.
// - page-after N FILE (and png-after, its PNG twin) does not wait for a
//   poll: the page is written at the N-th event check after the moment the
//   previous line took effect (the start of the run for a first line; the
//   release for a click), whether or not the program polls meanwhile.
//   N = 0 writes it at that very moment. The next line then takes effect at
//   the first poll after the page was written.
// - At a poll with no line left, the script is finished: the driver throws
//   ScriptFinished and the run stops there, the program waiting for input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "tools/replay/script.h"

namespace replay {

// Where page, png, page-after, png-after and vars go. The tool writes files and
// standard output; tests record.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // The reason when the output could not be written, nothing on success.
  virtual std::optional<std::string> write_page(const Line& line,
                                                const screen::Page& page) = 0;
  virtual std::optional<std::string> write_vars(const Line& line,
                                                const std::string& text) = 0;
};

// Thrown at a poll once every line has taken effect.
struct ScriptFinished {};

// Thrown when an output could not be written; the run stops.
struct OutputFailed {
  int line_number = 0;
  std::string reason;
};

class Driver {
 public:
  Driver(std::vector<Line> lines, const game::Program& program,
         OutputSink& sink);
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Installs the driver's hooks on the backend; the driver must outlive
  // the run.
  void attach(screen::HeadlessBackend& backend);

  // The start of the run, before the program's first step: a first
  // page-after 0 or png-after 0 writes the empty page here. May throw
  // OutputFailed.
  void start();

  // The line that has not yet (fully) taken effect, or nullptr when all
  // have.
  const Line* pending_line() const;

 private:
  void at_poll(screen::HeadlessBackend& backend);
  void at_event_check(screen::HeadlessBackend& backend);
  void apply(const Line& line, screen::HeadlessBackend& backend);
  // Writes every page-after and png-after line due by now, in order.
  void write_due_pages(std::uint64_t event_checks);
  void write_page(const Line& line);

  std::vector<Line> lines_;
  const game::Program& program_;
  OutputSink& sink_;
  std::size_t next_ = 0;
  bool release_pending_ = false;  // the second half of a click
  std::uint64_t moment_ = 0;      // event checks when the last line took effect
};

}  // namespace replay
