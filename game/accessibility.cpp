// What the program says to an assistive technology: the screen it shows,
// what on it can be clicked, and what happened, in the chosen column's
// UTF-8.
#include <algorithm>
#include <string>
#include <vector>

#include "figures/cube_faces.h"
#include "figures/face_texts.h"
#include "figures/texts.h"
#include "game/accessible_target.h"
#include "game/aid_texts.h"
#include "game/program.h"

namespace game {

// Builds the names, roles and pressed states an assistive technology is given, and announces a
// right answer. DescribeWhenChanged compares the focus and the stale flag with what access holds,
// and calls DescribeScreen only on a difference; for the selection and puzzle screens that call
// records both anew before sending. CutLoop sets the stale flag after each toggled edge, so the
// next check describes the screen again.
std::string Program::EdgeName(int edge) const {
  namespace t = figures::texts;
  std::string name = with_number(SpokenOf(t::kEdgeName), edge);
  // A plain space before the first face, the joining text before the next, so the join never
  // follows the edge's number directly.
  std::string_view between = " ";
  for (std::size_t face = 0; face < figures::kCubeFaces.size(); ++face) {
    for (const int e : figures::kCubeFaces[face].edges) {
      if (e != edge) continue;
      name += between;
      name += SpokenOf(*figures::kFaceTexts[face]);
      between = SpokenOf(t::kFacesJoin);
    }
  }
  return name;
}

void Program::DescribeScreen() {
  namespace t = figures::texts;
  if (access.shown == AccessState::Shown::Quiz) {
    DescribeQuiz();
    return;
  }
  const bool selection = access.shown == AccessState::Shown::Selection;
  const std::span<const FocusTarget> shown =
      selection ? selection_targets() : cutting_targets();
  std::vector<screen::AccessibleTarget> targets;
  targets.reserve(shown.size());
  using Role = screen::AccessibleTarget::Role;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const FocusTarget& target = shown[i];
    // The number comes from the target's position, so the order of the targets matters: on the
    // puzzle screen index 0 must be edge 1 and index 11 edge 12, or names and B would disagree.
    const int number = static_cast<int>(i) + 1;
    if (target.quit) {
      targets.push_back(accessible_target(
          target, std::string(SpokenOf(t::kQuit)), Role::Button, false));
    } else if (selection) {
      std::string name = with_number(SpokenOf(t::kNetCell), number);
      if (options.aids == Aids::On && aids.solved[number]) {
        name += ' ';
        name += SpokenOf(t::kNetSolved);
      }
      targets.push_back(
          accessible_target(target, std::move(name), Role::Button, false));
    } else if (number <= 12) {
      targets.push_back(accessible_target(target, EdgeName(number),
                                          Role::Toggle, B[number] != 0));
    } else {
      targets.push_back(accessible_target(target, std::string(SpokenOf(t::kOk)),
                                          Role::Button, false));
    }
  }
  const std::string name =
      selection ? std::string(SpokenOf(t::kSelectionScreen))
                : with_number(SpokenOf(t::kPuzzleScreen), static_cast<int>(II));
  access.focused =
      focus.active() ? std::optional<std::size_t>(focus.at()) : std::nullopt;
  access.stale = false;
  screen.Describe(
      {.name = name, .targets = targets, .focused = access.focused});
}

void Program::DescribeWhenChanged() {
  // With no screen shown there is nothing to describe, even though stale starts out true.
  if (access.shown == AccessState::Shown::Nothing) return;
  const std::optional<std::size_t> focused =
      focus.active() ? std::optional<std::size_t>(focus.at()) : std::nullopt;
  if (access.stale || focused != access.focused) DescribeScreen();
}

void Program::SayRight() {
  namespace t = figures::texts;
  std::string said(SpokenOf(t::kRight));
  if (options.aids == Aids::On) {
    int done = 0;
    // Slot 0 is counted along with the nets' slots, so it must stay false.
    for (const bool solved : aids.solved) done += solved ? 1 : 0;
    said += ' ';
    // A negative time is said as 0, and the cast drops the fraction: 83.7 is said as 83.
    said += with_number(SpokenOf(t::kSolveTime),
                        static_cast<int>(std::max(TIM, 0.0f)));
    said += ' ';
    said += with_number(SpokenOf(t::kSolvedCount), done);
  }
  screen.Announce(said, screen::Urgency::Polite);
}

}  // namespace game
