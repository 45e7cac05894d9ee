// DrawProgress: on the selection screen, a mark in the cell of each net
// solved in this sitting and how many of the eleven are done.
#include "figures/pick_rules.h"
#include "figures/texts.h"
#include "game/aid_texts.h"
#include "game/program.h"

namespace game {

namespace {

// In a cell's top right corner: thumbnails end 20 px short of the cell's
// right side, the mark's 16 px fit between.
constexpr int kMarkFromRight = 18;
constexpr int kMarkFromTop = 4;
constexpr int kMarkColour = 13;
// In the prompt cell, under 選びましょう (which ends at y 355).
constexpr int kCountX = 490;
constexpr int kCountY = 360;

}  // namespace

void Program::DrawProgress() {
  int done = 0;
  for (const figures::PickRule& rule : figures::kPickRules) {
    if (rule.effect != figures::Effect::Pick || !aids.solved[rule.net])
      continue;
    ++done;
    screen.ServiceEvents();
    screen.DrawText(TextOf(figures::texts::kSolvedMark),
                    rule.bounds.right - kMarkFromRight,
                    rule.bounds.top + kMarkFromTop, 1, 1, kMarkColour);
  }
  screen.ServiceEvents();
  screen.DrawText(with_number(TextOf(figures::texts::kSolvedCount), done),
                  kCountX, kCountY, 1, 1, kMarkColour);
}

}  // namespace game
