// The tests PickNet makes on a click, in order; the first that holds decides.
#pragma once

#include <array>
#include <limits>

#include "figures/quit_button.h"

namespace figures {

inline constexpr float kNoBound = std::numeric_limits<float>::infinity();

// Bounds of a rectangle of pointer positions.
struct Bounds {
  float left;
  float top;
  float right;
  float bottom;
};

enum class Where {
  StrictlyInside,   // left < x < right and top < y < bottom: bounds excluded
  StrictlyOutside,  // x < left or x > right or y < top or y > bottom
};

enum class Effect { EndProgram, Ignore, Pick };

struct PickRule {
  Where where;
  Bounds bounds;
  Effect effect;
  int net = 0;  // the net picked, for Effect::Pick
};

constexpr bool holds(const PickRule& rule, float x, float y) {
  const Bounds& b = rule.bounds;
  if (rule.where == Where::StrictlyInside)
    return b.left < x && x < b.right && b.top < y && y < b.bottom;
  return x < b.left || x > b.right || y < b.top || y > b.bottom;
}

// A point that matches none of them lies on a grid line and is ignored.
inline constexpr std::array<PickRule, 14> kPickRules = {{
    {.where = Where::StrictlyInside,
     .bounds = {figures::kQuitButton.left, figures::kQuitButton.top,
                figures::kQuitButton.right, figures::kQuitButton.bottom},
     .effect = Effect::EndProgram},  // quit button
    {.where = Where::StrictlyOutside,
     .bounds = {200, 60, 620, 380},
     .effect = Effect::Ignore},  // outside the grid
    {.where = Where::StrictlyInside,
     .bounds = {480, 300, kNoBound, kNoBound},
     .effect = Effect::Ignore},  // prompt cell
    {.where = Where::StrictlyInside,
     .bounds = {200, 60, 340, 140},
     .effect = Effect::Pick,
     .net = 1},  // net 1
    {.where = Where::StrictlyInside,
     .bounds = {340, 60, 480, 140},
     .effect = Effect::Pick,
     .net = 2},  // net 2
    {.where = Where::StrictlyInside,
     .bounds = {480, 60, 620, 140},
     .effect = Effect::Pick,
     .net = 3},  // net 3
    {.where = Where::StrictlyInside,
     .bounds = {200, 140, 340, 220},
     .effect = Effect::Pick,
     .net = 4},  // net 4
    {.where = Where::StrictlyInside,
     .bounds = {340, 140, 480, 220},
     .effect = Effect::Pick,
     .net = 5},  // net 5
    {.where = Where::StrictlyInside,
     .bounds = {480, 140, 620, 220},
     .effect = Effect::Pick,
     .net = 6},  // net 6
    {.where = Where::StrictlyInside,
     .bounds = {200, 220, 340, 300},
     .effect = Effect::Pick,
     .net = 7},  // net 7
    {.where = Where::StrictlyInside,
     .bounds = {340, 220, 480, 300},
     .effect = Effect::Pick,
     .net = 8},  // net 8
    {.where = Where::StrictlyInside,
     .bounds = {480, 220, 620, 300},
     .effect = Effect::Pick,
     .net = 9},  // net 9
    {.where = Where::StrictlyInside,
     .bounds = {200, 300, 340, 380},
     .effect = Effect::Pick,
     .net = 10},  // net 10
    {.where = Where::StrictlyInside,
     .bounds = {340, 300, 480, 380},
     .effect = Effect::Pick,
     .net = 11},  // net 11
}};

// The first rule that holds for (x, y), or nullptr on a grid line.
constexpr const PickRule* first_rule_holding(float x, float y) {
  for (const PickRule& rule : kPickRules)
    if (holds(rule, x, y)) return &rule;
  return nullptr;
}

}  // namespace figures
