// The cubenets program in a desktop window: open it, run, end with status.
#include <cstdio>
#include <memory>

#include "game/program.h"
#include "platform/standard_streams.h"
#include "platform/window/window_backend.h"
#include "screen/program_ended.h"
#include "screen/screen.h"

int main() {
  platform::open_closed_standard_streams();
  std::unique_ptr<screen::WindowBackend> backend;
  try {
    backend = std::make_unique<screen::WindowBackend>();
  } catch (const screen::WindowError& error) {
    std::fprintf(stderr, "cubenets: %s\n", error.what());
    return 1;
  }
  // The page is large; keep it off the stack.
  auto screen = std::make_unique<screen::Screen>(*backend);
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
