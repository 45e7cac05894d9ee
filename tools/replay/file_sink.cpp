// Writing the tool's outputs, and checking their files beforehand.
#include "tools/replay/file_sink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/replay/page_files.h"

namespace replay {

// Turns script lines into output and failures into readable reasons. The line's command picks PNG
// or PGM, and a failed write comes back as text for the driver to throw with its line number.
// check_output_files tries the same paths before the run, but a write can still fail later, so
// each one reports its own result.
std::optional<std::string> FileSink::write_page(const Line& line,
                                                const screen::Page& page) {
  const bool png =
      line.command == Command::Png || line.command == Command::PngAfter;
  std::optional<std::string> reason =
      png ? write_png(line.file, page) : write_pgm(line.file, page);
  if (reason)
    return "cannot write " + quoted(line.file, std::string::npos) + ": " +
           *reason;
  return std::nullopt;
}

std::optional<std::string> FileSink::write_vars(const Line&,
                                                const std::string& text) {
  // Flushed at once, so a failing standard output is seen at this line.
  if (std::fputs((text + "\n").c_str(), stdout) < 0 || std::fflush(stdout) != 0)
    return std::string("cannot write to standard output: ") +
           std::strerror(errno);
  return std::nullopt;
}

std::vector<ScriptError> check_output_files(const std::vector<Line>& lines) {
  std::vector<ScriptError> errors;
  for (const Line& line : lines) {
    // Commands without a file have nothing to check.
    if (line.file.empty()) continue;
    // The loop goes on after a failure, so one pass reports every bad path under its own script
    // line.
    if (auto reason = check_writable(line.file))
      errors.push_back(
          {line.line_number,
           std::string(command_word(line.command)) + ": cannot write " +
               quoted(line.file, std::string::npos) + ": " + *reason});
  }
  return errors;
}

}  // namespace replay
