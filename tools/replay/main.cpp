// cubenets-replay [--aids] [--fold-quiz] [--kana] SCRIPT: the command line
// around a run.
//
// Runs the program on the headless backend, fed by the script, writing
// pages and variables where the script asks. The options are the program's
// own (game/options.h).
//
// Exit status: 0 when the script ran out while the program waited for
// input, or the program ended; 1 when an output (the record too) could not
// be written while running; 2 for a usage error, an unreadable script or a
// malformed one (refused before the program starts, every bad line named).
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/version.h"
#include "figures/text_boxes.h"
#include "game/options.h"
#include "game/record/record_clock.h"
#include "platform/record/file_recorder.h"
#include "platform/standard_streams.h"
#include "screen/screen.h"
#include "tools/replay/command_line.h"
#include "tools/replay/file_sink.h"
#include "tools/replay/run.h"
#include "tools/replay/script.h"

namespace {

constexpr int kStatusOk = 0;
constexpr int kStatusOutputFailed = 1;
constexpr int kStatusRefused = 2;
constexpr int kStatusTextsOutside = 3;

bool inside(const screen::DrawnText& text, const figures::PageBox& box) {
  return text.left >= box.left && text.top >= box.top &&
         text.right <= box.right && text.bottom <= box.bottom;
}

// With --check-texts: one line for each text drawn outside every text box of
// the page, or with letters without a glyph.
bool texts_fit(const std::vector<screen::DrawnText>& texts,
               const std::string& script_name) {
  bool fit = true;
  for (const screen::DrawnText& text : texts) {
    const std::string where = "(" + std::to_string(text.left) + "," +
                              std::to_string(text.top) + ")-(" +
                              std::to_string(text.right) + "," +
                              std::to_string(text.bottom) + ")";
    if (text.missing_glyphs > 0) {
      std::cerr << "cubenets-replay: " << script_name << ": the text at "
                << where << " has " << text.missing_glyphs
                << " letter(s) without a glyph\n";
      fit = false;
    }
    const bool boxed = std::any_of(
        std::begin(figures::kTextBoxes), std::end(figures::kTextBoxes),
        [&text](const figures::TextBox& box) { return inside(text, box.box); });
    if (!boxed) {
      std::cerr << "cubenets-replay: " << script_name << ": the text at "
                << where << " is outside every text box\n";
      fit = false;
    }
  }
  return fit;
}

int refuse(const std::vector<replay::ScriptError>& errors,
           std::string_view script_name) {
  for (const replay::ScriptError& error : errors)
    std::cerr << replay::located(script_name, error.line_number, error.message)
              << '\n';
  return kStatusRefused;
}

struct ScriptText {
  std::string text;
  bool too_large = false;  // more than kScriptSizeLimit bytes: not read on
};

// The whole file, read no further than one byte past the size limit (so an
// endless source such as /dev/zero ends); nothing (errno set) when it cannot
// be read, a folder included.
std::optional<ScriptText> read_script(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  ScriptText script;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) {
    script.text.append(buffer, n);
    if (script.text.size() > replay::kScriptSizeLimit) {
      script.too_large = true;
      break;
    }
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    errno = error;
    return std::nullopt;
  }
  return script;
}

}  // namespace

int main(int argc, char** argv) {
  platform::open_closed_standard_streams();
  // Past the file size limit a write fails (and is reported) instead of
  // killing the tool.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const replay::CommandLine command_line = replay::read_command_line(args);
  switch (command_line.request) {
    case replay::Request::Help:
      std::cout << replay::kUsage << game::kOptionHelp;
      return kStatusOk;
    case replay::Request::Version:
      std::cout << "cubenets-replay " << app::kVersion << '\n';
      return kStatusOk;
    case replay::Request::Refused:
      std::cerr << command_line.refusal;
      return kStatusRefused;
    case replay::Request::Run:
      break;
  }
  const std::string& script_name = command_line.script;
  const game::Options& options = command_line.options;

  std::optional<ScriptText> text = read_script(script_name);
  if (!text) {
    std::cerr << "cubenets-replay: cannot read "
              << replay::quoted(script_name, std::string::npos) << ": "
              << std::strerror(errno) << '\n';
    return kStatusRefused;
  }
  if (text->too_large) {
    std::cerr << "cubenets-replay: "
              << replay::quoted(script_name, std::string::npos)
              << " is larger than " << replay::kScriptSizeLimit
              << " bytes: refused\n";
    return kStatusRefused;
  }

  replay::ParsedScript script = replay::parse_script(text->text);
  if (!script.ok()) return refuse(script.errors, script_name);
  std::vector<replay::ScriptError> unwritable =
      replay::check_output_files(script.lines);
  if (!unwritable.empty()) return refuse(unwritable, script_name);

  std::unique_ptr<platform::FileRecorder> recorder;
  if (!command_line.record.file.empty()) {
    std::string why;
    std::unique_ptr<record::RecordFile> file =
        platform::open_record(command_line.record.file, why);
    if (!file) {
      std::cerr << "cubenets-replay: no class record: " << why << '\n';
      return kStatusRefused;
    }
    recorder = std::make_unique<platform::FileRecorder>(
        std::move(file), command_line.record.name, record::script_time,
        "cubenets-replay");
  }

  replay::FileSink sink;
  std::vector<screen::DrawnText> texts;
  replay::RunResult result = replay::run_script(
      script.lines, sink, options,
      command_line.text_check == replay::TextCheck::On ? &texts : nullptr,
      recorder.get());
  if (recorder && recorder->failed()) return kStatusOutputFailed;
  if (!texts_fit(texts, script_name)) return kStatusTextsOutside;
  switch (result.ending) {
    case replay::Ending::OutputFailed:
      std::cerr << replay::located(script_name, result.failed_line,
                                   result.reason)
                << '\n';
      return kStatusOutputFailed;
    case replay::Ending::ProgramEnded:
      if (result.unreached_line != 0)
        std::cerr << replay::located(script_name, result.unreached_line,
                                     "not reached: the program had ended")
                  << '\n';
      return kStatusOk;
    case replay::Ending::ScriptFinished:
      return kStatusOk;
  }
  return kStatusOk;
}
