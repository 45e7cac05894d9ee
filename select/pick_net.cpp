// PickNet: waits for a click on a net cell; the quit button ends the program.
#include "app/program.h"
#include "select/pick_rules.h"

namespace app {

void Program::PickNet() {
  for (;;) {
    WaitForClick();
    const selection::PickRule* rule = selection::first_rule_holding(MX, MY);
    if (rule == nullptr) continue;  // on a grid line
    switch (rule->effect) {
      case selection::Effect::EndProgram:
        screen.EndProgram();
      case selection::Effect::Ignore:
        continue;
      case selection::Effect::Pick:
        II = static_cast<float>(rule->net);
        return;
    }
  }
}

}  // namespace app
