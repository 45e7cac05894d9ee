// PickNet: waits for a click on a net cell; the quit button ends the program.
#include "figures/pick_rules.h"
#include "game/program.h"

namespace game {

void Program::PickNet() {
  focus.use(selection_targets());
  for (;;) {
    WaitForClick();
    const figures::PickRule* rule = figures::first_rule_holding(MX, MY);
    if (rule == nullptr) continue;  // on a grid line
    switch (rule->effect) {
      case figures::Effect::EndProgram:
        screen.EndProgram();
      case figures::Effect::Ignore:
        continue;
      case figures::Effect::Pick:
        II = static_cast<float>(rule->net);
        return;
    }
  }
}

}  // namespace game
