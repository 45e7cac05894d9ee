// The kana texts stand where their texts stand: each fits the place of the
// text it replaces, seen on the pages of a program started with --kana.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "figures/quit_button.h"
#include "tests/support/program_harness.h"

namespace {

using testing_support::ProgramHarness;

struct Box {
  int left, top, right, bottom;
  bool contains(int x, int y) const {
    return left <= x && x <= right && top <= y && y <= bottom;
  }
};

// Every pixel of `colour` inside `searched` lies inside `allowed`, and there
// is at least one.
::testing::AssertionResult InkStaysInside(const screen::Page& page, int colour,
                                          Box searched, Box allowed) {
  int ink = 0;
  for (int y = searched.top; y <= searched.bottom; ++y)
    for (int x = searched.left; x <= searched.right; ++x) {
      if (page.at(x, y) != colour) continue;
      ++ink;
      if (!allowed.contains(x, y))
        return ::testing::AssertionFailure()
               << "colour " << colour << " at (" << x << ", " << y << ")";
    }
  if (ink == 0) return ::testing::AssertionFailure() << "no text drawn";
  return ::testing::AssertionSuccess();
}

std::unique_ptr<ProgramHarness> kana_program() {
  game::Options options;
  options.texts = game::Texts::Kana;
  return std::make_unique<ProgramHarness>(options);
}

TEST(KanaLayout, TheStartAndSelectionTextsFitTheirPlaces) {
  auto p = kana_program();
  ASSERT_EQ(p->run(), ProgramHarness::Outcome::WaitingForInput);
  const auto& q = figures::kQuitButton;
  // The instruction rows; the second and third pass left of the quit button.
  EXPECT_TRUE(InkStaysInside(p->page(), 7, {0, 0, 639, 15}, {0, 0, 639, 15}));
  EXPECT_TRUE(
      InkStaysInside(p->page(), 7, {0, 16, 639, 47}, {0, 16, q.left - 1, 47}));
  // おわり on the quit button's box.
  EXPECT_TRUE(
      InkStaysInside(p->page(), 5, {q.left, q.top, q.right, q.bottom},
                     {q.left + 1, q.top + 1, q.right - 1, q.bottom - 1}));
  // きる beside the legend box, clear of the cube's edge 5 (from x 79).
  EXPECT_TRUE(
      InkStaysInside(p->page(), 11, {21, 60, 200, 100}, {21, 60, 70, 100}));
  // The prompt inside its cell of the grid.
  EXPECT_TRUE(InkStaysInside(p->page(), 11, {481, 301, 639, 479},
                             {481, 301, 619, 379}));
}

TEST(KanaLayout, ChigaimasuFlashesWhereTheMessageFlashes) {
  auto p = kana_program();
  p->click(270, 100);  // net 1
  p->click(175, 220);  // OK with nothing cut
  // Stop half-way through the flash: the run so far, then 1,000 checks on.
  ProgramHarness probe;
  probe.click(270, 100);
  ASSERT_EQ(probe.run(), ProgramHarness::Outcome::WaitingForInput);
  p->stop_after_service_count(probe.backend.service_count() + 1000);
  ASSERT_EQ(p->run(), ProgramHarness::Outcome::ServiceLimit);
  // Below the cube and the OK button, left of every net's squares (x 200)
  // and of net 11's left face.
  EXPECT_TRUE(
      InkStaysInside(p->page(), 5, {0, 236, 639, 479}, {0, 250, 191, 297}));
}

}  // namespace
