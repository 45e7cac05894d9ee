// The cubenets program in a desktop window: open it, run, end with status.
//
//   cubenets [--scale=crisp|fill]
//
// --scale chooses how the page is placed for the whole run: crisp whole
// multiples, or filling the window by sharp scaling. Without it the page
// fills the screen in full screen and in a maximised window; F10 switches.
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "app/touch_targets.h"
#include "game/program.h"
#include "platform/window/window_backend.h"
#include "screen/page_fit.h"
#include "screen/program_ended.h"
#include "screen/screen.h"

namespace {

constexpr std::string_view kScaleOption = "--scale=";

}  // namespace

int main(int argc, char** argv) {
  std::optional<screen::Scaling> scaling;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(kScaleOption)) {
      scaling = screen::parse_scaling(argument.substr(kScaleOption.size()));
      if (scaling) continue;
    }
    std::fprintf(stderr,
                 "cubenets: unknown option '%s' (usage: cubenets "
                 "[--scale=crisp|fill])\n",
                 argv[i]);
    return 2;
  }
  std::unique_ptr<screen::WindowBackend> backend;
  try {
    backend =
        std::make_unique<screen::WindowBackend>(screen::ScalingChoice(scaling));
  } catch (const screen::WindowError& error) {
    std::fprintf(stderr, "cubenets: %s\n", error.what());
    return 1;
  }
  // The page is large; keep it off the stack.
  auto screen = std::make_unique<screen::Screen>(*backend);
  screen->set_touch_targets(app::touch_targets());
  game::Program program(*screen);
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
