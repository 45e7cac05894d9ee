// The focus targets, made from the tables that place and test what is
// clicked: the pick rules, the markers and the two buttons.
#include "game/focus_targets.h"

#include <array>

#include "figures/markers.h"
#include "figures/pick_rules.h"
#include "figures/quit_button.h"

namespace game {

namespace {

using figures::PageBox;
using figures::PagePoint;
using Ring = FocusTarget::Ring;

// The ring stands inside a net cell, clear of its label and thumbnail, and
// just outside a button; around a marker it is a circle.
constexpr int kCellInset = 4;
constexpr int kButtonOutset = 2;
constexpr int kMarkerRing = 8;

constexpr PagePoint middle(int left, int top, int right, int bottom) {
  return {(left + right) / 2, (top + bottom) / 2};
}

constexpr FocusTarget button_target(int left, int top, int right, int bottom,
                                    bool quit) {
  return {.ring = Ring::Box,
          .box = {left - kButtonOutset, top - kButtonOutset,
                  right + kButtonOutset, bottom + kButtonOutset},
          .click = middle(left, top, right, bottom),
          .quit = quit};
}

constexpr FocusTarget quit_target() {
  const figures::QuitButton& q = figures::kQuitButton;
  return button_target(q.left, q.top, q.right, q.bottom, true);
}

constexpr std::array<FocusTarget, 12> make_selection_targets() {
  std::array<FocusTarget, 12> targets{};
  std::size_t n = 0;
  for (const figures::PickRule& rule : figures::kPickRules) {
    if (rule.effect != figures::Effect::Pick) continue;
    const auto left = static_cast<int>(rule.bounds.left);
    const auto top = static_cast<int>(rule.bounds.top);
    const auto right = static_cast<int>(rule.bounds.right);
    const auto bottom = static_cast<int>(rule.bounds.bottom);
    targets[n++] = {.ring = Ring::Box,
                    .box = {left + kCellInset, top + kCellInset,
                            right - kCellInset, bottom - kCellInset},
                    .click = middle(left, top, right, bottom)};
  }
  targets[n] = quit_target();
  return targets;
}

constexpr std::array<FocusTarget, 14> make_cutting_targets() {
  std::array<FocusTarget, 14> targets{};
  std::size_t n = 0;
  for (const figures::Marker& marker : figures::kMarkers)
    targets[n++] = {.ring = Ring::Circle,
                    .centre = {marker.x, marker.y},
                    .radius = kMarkerRing,
                    .click = {marker.x, marker.y}};
  const auto& ok = figures::kOkButton.box;
  targets[n++] = button_target(ok.left, ok.top, ok.right, ok.bottom, false);
  targets[n] = quit_target();
  return targets;
}

constexpr std::array<FocusTarget, 12> kSelectionTargets =
    make_selection_targets();
constexpr std::array<FocusTarget, 14> kCuttingTargets = make_cutting_targets();

// The pick rule that decides a click at p (by value: a constant expression
// may not compare the pointer first_rule_holding gives), or a rule that picks
// nothing.
constexpr figures::PickRule rule_at(PagePoint p) {
  for (const figures::PickRule& rule : figures::kPickRules)
    if (figures::holds(rule, p.x, p.y)) return rule;
  return {.where = figures::Where::StrictlyInside,
          .bounds = {},
          .effect = figures::Effect::Ignore};
}

// Every click point is a click on its target.
static_assert([] {
  for (std::size_t i = 0; i < 11; ++i) {
    const figures::PickRule rule = rule_at(kSelectionTargets[i].click);
    if (rule.effect != figures::Effect::Pick ||
        rule.net != static_cast<int>(i) + 1)
      return false;
  }
  return rule_at(kSelectionTargets[11].click).effect ==
         figures::Effect::EndProgram;
}());
static_assert([] {
  for (std::size_t i = 0; i < 12; ++i) {
    const PagePoint p = kCuttingTargets[i].click;
    if (!figures::hit_box_of(figures::kMarkers[i]).contains(p.x, p.y))
      return false;
  }
  const PagePoint ok = kCuttingTargets[12].click;
  const PagePoint quit = kCuttingTargets[13].click;
  return figures::hit_box_of(figures::kOkButton).contains(ok.x, ok.y) &&
         figures::kQuitHitBox.contains(quit.x, quit.y);
}());

}  // namespace

std::span<const FocusTarget> selection_targets() { return kSelectionTargets; }
std::span<const FocusTarget> cutting_targets() { return kCuttingTargets; }

}  // namespace game
