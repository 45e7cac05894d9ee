// PickNet: waits for a click on a net cell; the quit button ends the program
// (unless it is the second click of a double-click that left a puzzle).
#include "figures/pick_rules.h"
#include "figures/quit_button.h"
#include "figures/texts.h"
#include "game/aid_texts.h"
#include "game/program.h"

namespace game {

void Program::PickNet() {
  focus.use(selection_targets());
  access = AccessState{.shown = AccessState::Shown::Selection,
                       .stale = true,
                       .focused = std::nullopt};
  for (;;) {
    WaitForClick();
    const figures::PickRule* rule = figures::first_rule_holding(MX, MY);
    if (rule == nullptr) continue;  // on a grid line
    switch (rule->effect) {
      case figures::Effect::EndProgram:
        if (QuitTooSoonAfterLeaving()) continue;
        screen.Announce(SpokenOf(figures::texts::kEnded),
                        screen::Urgency::Polite);
        RecordEnd();
        screen.EndProgram();
        return;  // the program has ended; nothing is picked
      case figures::Effect::Ignore:
        continue;
      case figures::Effect::Pick:
        II = static_cast<float>(rule->net);
        screen.Announce(
            with_number(SpokenOf(figures::texts::kNetPicked), rule->net),
            screen::Urgency::Polite);
        return;
    }
  }
}

bool Program::QuitTooSoonAfterLeaving() const {
  return left_by_quit_at.has_value() &&
         press_at - *left_by_quit_at < figures::kQuitAgainAfter;
}

}  // namespace game
