// The cubenets program in a desktop window: open it, run, end with status.
//
//   cubenets [--scale=crisp|fill] [--aids] [--fold-quiz] [--kana]
//            [--lang=L] [--reduced-motion] [--scan[=SECONDS]] [--speak]
//            [--record[=FILE]] [--record-name=NAME] [--record-clear]
//            [--help] [--version]
//
// --scale chooses how the page is placed for the whole run: crisp whole
// multiples, or filling the window by sharp scaling. Without it the page
// fills the screen in full screen and in a maximised window; F10 switches.
// --aids, --fold-quiz, --kana, --reduced-motion and --scan are the program's
// own options (game/options.h); the desktop's own animation setting counts as
// --reduced-motion.
// --speak says what happens through speech-dispatcher; where that cannot be
// had, the program says in one line that there is no speech, and runs.
// --record keeps the class record in the user's data folder, or in FILE; a
// record that cannot be kept (a file of another format, a folder that
// cannot be made) stops the program before its window opens, in one line,
// so that a lesson is never recorded into nothing. --record-clear erases it.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/program_arguments.h"
#include "app/touch_targets.h"
#include "app/version.h"
#include "game/program.h"
#include "game/record/record_clock.h"
#include "platform/record/file_recorder.h"
#include "platform/record/record_place.h"
#include "platform/speech/speech_dispatcher.h"
#include "platform/standard_streams.h"
#include "platform/window/desktop_motion.h"
#include "platform/window/window_backend.h"
#include "screen/page_fit.h"
#include "screen/program_ended.h"
#include "screen/screen.h"
#include "screen/visible_text.h"

namespace {

// The file --record names, or the default place; nothing when there is none
// (the reason said in one line).
std::optional<std::string> record_path(const record::RecordOptions& options) {
  if (!options.file.empty()) return options.file;
  std::string why;
  std::optional<std::string> path = platform::default_record_path(why);
  if (!path) std::fprintf(stderr, "cubenets: %s\n", why.c_str());
  return path;
}

int clear_record(const record::RecordOptions& options) {
  const std::optional<std::string> path = record_path(options);
  if (!path) return 1;
  std::string why;
  if (!record::erase_record(*path, why)) {
    std::fprintf(stderr, "cubenets: %s\n", why.c_str());
    return 1;
  }
  std::printf("cubenets: the class record \"%s\" is erased\n",
              screen::visible_text(*path).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::open_closed_standard_streams();
  const std::vector<std::string> typed = app::program_arguments(argc, argv);
  const std::vector<std::string_view> args(typed.begin(), typed.end());
  const app::CommandLine command_line = app::read_command_line(args);
  switch (command_line.request) {
    case app::Request::Help:
      std::printf("%s\n%s%s%s%s", app::kWindowUsage.data(),
                  game::kOptionHelp.data(), app::kWindowOptionHelp.data(),
                  record::kRecordOptionHelp.data(),
                  app::kRecordClearHelp.data());
      return 0;
    case app::Request::Version:
      std::printf("cubenets %s\n", app::kVersion.data());
      return 0;
    case app::Request::Refused:
      std::fprintf(stderr, "cubenets: %s\n", command_line.refusal.c_str());
      return 2;
    case app::Request::ClearRecord:
      return clear_record(command_line.record);
    case app::Request::Run:
      break;
  }
  // Opened before the window, so that a record that cannot be kept stops
  // the program at once.
  std::unique_ptr<platform::FileRecorder> recorder;
  if (command_line.record.keep == record::RecordOptions::Keep::On) {
    const std::optional<std::string> path = record_path(command_line.record);
    if (!path) return 1;
    std::string why;
    std::unique_ptr<record::RecordFile> file =
        platform::open_record(*path, why);
    if (!file) {
      std::fprintf(stderr, "cubenets: no class record: %s\n", why.c_str());
      return 1;
    }
    recorder = std::make_unique<platform::FileRecorder>(
        std::move(file), command_line.record.name,
        [](std::chrono::nanoseconds) { return record::local_time_now(); },
        "cubenets");
  }
  std::unique_ptr<screen::WindowBackend> backend;
  try {
    backend = std::make_unique<screen::WindowBackend>(
        screen::ScalingChoice(command_line.scaling));
  } catch (const screen::WindowError& error) {
    std::fprintf(stderr, "cubenets: %s\n", error.what());
    return 1;
  }
  // The page is large; keep it off the stack.
  auto screen = std::make_unique<screen::Screen>(*backend);
  screen->set_touch_targets(app::touch_targets());
  if (recorder) screen->set_recorder(*recorder);
  std::unique_ptr<platform::Speech> speech;
  if (command_line.speaking == app::Speaking::On) {
    std::string why;
    speech = platform::Speech::open(why);
    if (speech)
      screen->set_assistive(*speech);
    else
      std::fprintf(stderr, "cubenets: no speech: %s\n", why.c_str());
  }
  game::Options options = command_line.options;
  if (screen::desktop_motion() == screen::DesktopMotion::Reduced)
    options.motion = game::Motion::Reduced;
  game::Program program(*screen, options);
  try {
    program.Run();
  } catch (const screen::ProgramEnded&) {
    return 0;
  } catch (const screen::WindowError& error) {
    std::fprintf(stderr, "cubenets: %s\n", error.what());
    return 1;
  }
  return 0;
}
