// The cubenets program in a desktop window: open it, run, end with status.
//
//   cubenets [--scale=crisp|fill] [--aids] [--fold-quiz] [--kana]
//            [--lang=L] [--reduced-motion] [--scan[=SECONDS]] [--speak]
//            [--help]
//            [--version]
//
// --scale chooses how the page is placed for the whole run: crisp whole
// multiples, or filling the window by sharp scaling. Without it the page
// fills the screen in full screen and in a maximised window; F10 switches.
// --aids, --fold-quiz, --kana, --reduced-motion and --scan are the program's
// own options (game/options.h); the desktop's own animation setting counts as
// --reduced-motion.
// --speak says what happens through speech-dispatcher; where that cannot be
// had, the program says in one line that there is no speech, and runs.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/program_arguments.h"
#include "app/touch_targets.h"
#include "app/version.h"
#include "game/program.h"
#include "platform/speech/speech_dispatcher.h"
#include "platform/standard_streams.h"
#include "platform/window/desktop_motion.h"
#include "platform/window/window_backend.h"
#include "screen/page_fit.h"
#include "screen/program_ended.h"
#include "screen/screen.h"

int main(int argc, char** argv) {
  platform::open_closed_standard_streams();
  const std::vector<std::string> typed = app::program_arguments(argc, argv);
  const std::vector<std::string_view> args(typed.begin(), typed.end());
  const app::CommandLine command_line = app::read_command_line(args);
  switch (command_line.request) {
    case app::Request::Help:
      std::printf("%s\n%s%s", app::kWindowUsage.data(),
                  game::kOptionHelp.data(), app::kWindowOptionHelp.data());
      return 0;
    case app::Request::Version:
      std::printf("cubenets %s\n", app::kVersion.data());
      return 0;
    case app::Request::Refused:
      std::fprintf(stderr, "cubenets: %s\n", command_line.refusal.c_str());
      return 2;
    case app::Request::Run:
      break;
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
