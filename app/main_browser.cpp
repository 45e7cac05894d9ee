// The cubenets program in a browser tab: the page on the canvas, for good.
//
// ?scale=crisp (or fill) in the address chooses how the page is placed, as
// --scale does for the window; without it the page fills the tab. F10
// switches. ?aids=1, ?kana=1, ?quiz=1, ?lang=en, ?reduced-motion=1 and ?scan=1
// (or ?scan=SECONDS) are the program's options, as --aids, --kana,
// --fold-quiz, --lang=en,
// --reduced-motion and --scan are the window's; the browser's own
// prefers-reduced-motion counts as ?reduced-motion=1.
// ?record=1 keeps the class record in this browser, with ?name=NAME in its
// every row, as --record and --record-name do in the window.
#include <memory>

#include "app/touch_targets.h"
#include "game/program.h"
#include "game/record/record_options.h"
#include "platform/browser/browser_backend.h"
#include "platform/browser/browser_record.h"
#include "screen/page_fit.h"
#include "screen/screen.h"

int main() {
  // An unknown value is ignored, as web pages ignore what they do not know.
  screen::BrowserBackend backend(screen::ScalingChoice(
      screen::parse_scaling(screen::page_address_option("scale"))));
  // The page is large; keep it off the stack.
  auto screen = std::make_unique<screen::Screen>(backend);
  screen->set_touch_targets(app::pointer_targets());
  screen->set_assistive(backend);
  game::Options options;
  for (const char* name : {"aids", "kana", "quiz", "reduced-motion", "scan"})
    game::set_address_option(name, screen::page_address_option(name), options);
  if (const auto language =
          game::language_named(screen::page_address_option("lang")))
    options.language = *language;
  if (screen::prefers_reduced_motion()) options.motion = game::Motion::Reduced;
  record::RecordOptions record_options;
  for (const char* name : {"record", "name"})
    record::set_record_address_option(name, screen::page_address_option(name),
                                      record_options);
  std::unique_ptr<screen::BrowserRecorder> recorder;
  if (record_options.keep == record::RecordOptions::Keep::On) {
    recorder = std::make_unique<screen::BrowserRecorder>(record_options.name);
    screen->set_recorder(*recorder);
  }
  game::Program program(*screen, options);
  // Never returns: the quit button leaves the program suspended on the end
  // screen, and closing the tab ends it.
  program.Run();
}
