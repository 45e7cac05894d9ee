// The cubenets program in a desktop window: open it, run, end with status.
//
// cubenets [--aids] [--kana]: the options are the program's (game/options.h).
#include <cstdio>
#include <memory>
#include <string_view>

#include "game/program.h"
#include "platform/standard_streams.h"
#include "platform/window/window_backend.h"
#include "screen/program_ended.h"
#include "screen/screen.h"

namespace {

constexpr std::string_view kUsage = "usage: cubenets [--aids] [--kana]\n";

}  // namespace

int main(int argc, char** argv) {
  platform::open_closed_standard_streams();
  game::Options options;
  for (int arg = 1; arg < argc; ++arg) {
    const std::string_view word = argv[arg];
    if (word == "--help" || word == "-h") {
      std::printf("%s%s", kUsage.data(), game::kOptionHelp.data());
      return 0;
    }
    if (!game::set_option(word, options)) {
      std::fprintf(stderr, "cubenets: unknown option \"%s\"\n%s%s", argv[arg],
                   kUsage.data(), game::kOptionHelp.data());
      return 2;
    }
  }
  std::unique_ptr<screen::WindowBackend> backend;
  try {
    backend = std::make_unique<screen::WindowBackend>();
  } catch (const screen::WindowError& error) {
    std::fprintf(stderr, "cubenets: %s\n", error.what());
    return 1;
  }
  // The page is large; keep it off the stack.
  auto screen = std::make_unique<screen::Screen>(*backend);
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
