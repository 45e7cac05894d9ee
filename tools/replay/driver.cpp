// The driver's steps at each poll and each event check.
#include "tools/replay/driver.h"

#include "screen/program_ended.h"
#include "tools/replay/vars_line.h"

namespace replay {

namespace {

// Feeds script lines to the program from two backend hooks: button reads apply ordinary lines,
// event checks write the delayed pages. Both share next_, the line waiting its turn, and moment_,
// the event check count from which a delay is measured. attach and start come before the program's
// first step. Exceptions thrown in the hooks carry the end of the run out through the program.
bool counts_event_checks(const Line& line) {
  return line.command == Command::PageAfter ||
         line.command == Command::PngAfter;
}

}  // namespace

Driver::Driver(std::vector<Line> lines, const game::Program& program,
               OutputSink& sink)
    : lines_(std::move(lines)), program_(program), sink_(sink) {}

void Driver::attach(screen::HeadlessBackend& backend) {
  backend.on_button_read = [this](screen::HeadlessBackend& b) { at_poll(b); };
  backend.on_service = [this](screen::HeadlessBackend& b) {
    at_event_check(b);
  };
}

void Driver::start() {
  moment_ = 0;
  write_due_pages(0);
}

const Line* Driver::pending_line() const {
  return next_ < lines_.size() ? &lines_[next_] : nullptr;
}

void Driver::at_poll(screen::HeadlessBackend& backend) {
  if (release_pending_) {
    // next_ stayed on the click while the button was down, so a program that ends between press
    // and release has the click reported as pending.
    const Line& click = lines_[next_];
    backend.set_pointer(click.x, click.y);
    backend.set_button(false);
    release_pending_ = false;
    ++next_;
    moment_ = backend.service_count();
    write_due_pages(moment_);
    return;
  }
  const Line* line = pending_line();
  if (!line) throw ScriptFinished{};
  // A delayed page holds back the lines behind it: this poll changes nothing, and the page is
  // written from an event check.
  if (counts_event_checks(*line)) return;
  if (line->command == Command::Click) {
    backend.set_pointer(line->x, line->y);
    backend.set_button(true);
    release_pending_ = true;
    return;
  }
  // Advancing before apply means that when close throws, pending_line already names the line after
  // it.
  ++next_;
  moment_ = backend.service_count();
  apply(*line, backend);
  write_due_pages(moment_);
}

void Driver::at_event_check(screen::HeadlessBackend& backend) {
  if (!release_pending_) write_due_pages(backend.service_count());
}

void Driver::apply(const Line& line, screen::HeadlessBackend& backend) {
  switch (line.command) {
    case Command::Press:
      backend.set_pointer(line.x, line.y);
      backend.set_button(true);
      break;
    case Command::Release:
      backend.set_pointer(line.x, line.y);
      backend.set_button(false);
      break;
    case Command::Move:
      backend.set_pointer(line.x, line.y);
      break;
    case Command::Wait:
      backend.advance_clock(line.seconds);
      break;
    case Command::Key:
      backend.press_key(line.key);
      break;
    case Command::Page:
    case Command::Png:
      write_page(line);
      break;
    case Command::Vars:
      if (auto reason = sink_.write_vars(line, vars_line(program_)))
        throw OutputFailed{line.line_number, *reason};
      break;
    case Command::Close:
      throw screen::ProgramEnded{};
    case Command::Click:
    case Command::PageAfter:
    case Command::PngAfter:
      break;  // handled by at_poll and write_due_pages
  }
}

void Driver::write_due_pages(std::uint64_t event_checks) {
  while (const Line* line = pending_line()) {
    if (!counts_event_checks(*line)) return;
    // With moment_ at 10 and a delay of 3, the page is due at count 13. The subtraction is
    // unsigned, so event_checks must not be below moment_.
    if (event_checks - moment_ < line->checks) return;
    ++next_;
    // The next delay counts from this page: delays of 2 and 3 after count 10 fall due at 12 and
    // 15. A following delay of 0 is written in this same loop.
    moment_ = event_checks;
    write_page(*line);
  }
}

void Driver::write_page(const Line& line) {
  if (auto reason = sink_.write_page(line, program_.screen.page()))
    throw OutputFailed{line.line_number, *reason};
}

}  // namespace replay
