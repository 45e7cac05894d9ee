// The cubenets program in a browser tab: the page on the canvas, for good.
//
// The page's address chooses the options: ?aids=1 and ?kana=1.
#include <memory>

#include "game/program.h"
#include "platform/browser/browser_backend.h"
#include "screen/screen.h"

int main() {
  screen::BrowserBackend backend;
  // The page is large; keep it off the stack.
  auto screen = std::make_unique<screen::Screen>(backend);
  game::Options options;
  if (screen::BrowserBackend::page_flag("aids")) options.aids = game::Aids::On;
  if (screen::BrowserBackend::page_flag("kana"))
    options.texts = game::Texts::Kana;
  game::Program program(*screen, options);
  // Never returns: the quit button leaves the program suspended on the end
  // screen, and closing the tab ends it.
  program.Run();
}
