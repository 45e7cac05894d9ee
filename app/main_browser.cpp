// The cubenets program in a browser tab: the page on the canvas, for good.
#include <memory>

#include "game/program.h"
#include "platform/browser/browser_backend.h"
#include "screen/screen.h"

int main() {
  screen::BrowserBackend backend;
  // The page is large; keep it off the stack.
  auto screen = std::make_unique<screen::Screen>(backend);
  game::Program program(*screen);
  // Never returns: the quit button leaves the program suspended on the end
  // screen, and closing the tab ends it.
  program.Run();
}
