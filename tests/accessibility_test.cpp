// What the program tells an assistive technology, on whole headless
// programs: the screens and their targets in the focus order, what is
// announced and how urgently, the focus it is asked for, and that none of
// it draws.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "screen/assistive.h"
#include "tests/support/assistive_recorder.h"
#include "tests/support/page_compare.h"
#include "tests/support/program_harness.h"
#include "tests/support/puzzle_flow.h"

namespace {

using namespace std::chrono_literals;
using screen::FocusRequest;
using screen::Urgency;
using testing_support::kOkClick;
using testing_support::marker_centre;
using testing_support::ProgramHarness;

using Recorder = testing_support::AssistiveRecorder;

// Inside net 3's cell of the selection grid.
constexpr testing_support::Click kNet3Cell = {550, 100};

TEST(Accessibility, SaysWhatHappensAndDescribesThePuzzle) {
  auto harness = std::make_unique<ProgramHarness>();
  ProgramHarness& h = *harness;
  Recorder recorder;
  h.screen.set_assistive(recorder);
  h.click(kNet3Cell.x, kNet3Cell.y);
  for (int i = 0; i < 2; ++i) h.click(marker_centre(5).x, marker_centre(5).y);
  h.click(marker_centre(1).x, marker_centre(1).y);
  h.click(kOkClick.x, kOkClick.y);  // one edge cut: wrong
  h.wait(2);
  ASSERT_EQ(h.run(), ProgramHarness::Outcome::WaitingForInput);

  const std::vector<std::pair<Urgency, std::string>> said = {
      {Urgency::Polite, "No.3 を選びました"},
      {Urgency::Polite, "辺 5 上と左 切りました"},
      {Urgency::Polite, "辺 5 上と左 つなぎました"},
      {Urgency::Polite, "辺 1 前と左 切りました"},
      {Urgency::Assertive, "違います"},
  };
  EXPECT_EQ(recorder.said, said);

  EXPECT_EQ(recorder.name, "No.3 の問題");
  ASSERT_EQ(recorder.targets.size(), 14u);
  using Role = screen::AccessibleTarget::Role;
  for (int edge = 1; edge <= 12; ++edge) {
    const screen::AccessibleTarget& t = recorder.targets[edge - 1];
    EXPECT_EQ(t.role, Role::Toggle) << edge;
    EXPECT_EQ(t.pressed, edge == 1) << edge;
    EXPECT_EQ(t.name.rfind("辺 " + std::to_string(edge) + " ", 0), 0u)
        << t.name;
    // A click at its click point is a click on its marker.
    EXPECT_EQ(t.click_x, marker_centre(edge).x) << edge;
    EXPECT_EQ(t.click_y, marker_centre(edge).y) << edge;
  }
  EXPECT_EQ(recorder.targets[4].name, "辺 5 上と左");
  EXPECT_EQ(recorder.targets[12].name, "OK");
  EXPECT_EQ(recorder.targets[12].role, Role::Button);
  EXPECT_EQ(recorder.targets[13].name, "終わり");
  for (const screen::AccessibleTarget& t : recorder.targets) {
    EXPECT_LE(t.left, t.click_x) << t.name;
    EXPECT_GE(t.right, t.click_x) << t.name;
    EXPECT_LE(t.top, t.click_y) << t.name;
    EXPECT_GE(t.bottom, t.click_y) << t.name;
  }
  EXPECT_FALSE(recorder.focused) << "no key, no focus";
}

TEST(Accessibility, SaysTheReasonAndTheRightAnswerWithTheAidsInKana) {
  auto harness = std::make_unique<ProgramHarness>(
      game::Options{.aids = game::Aids::On,
                    .texts = game::Texts::Kana,
                    .motion = game::Motion::Full,
                    .scan = std::nullopt});
  ProgramHarness& h = *harness;
  Recorder recorder;
  h.screen.set_assistive(recorder);
  h.click(kNet3Cell.x, kNet3Cell.y);
  h.click(kOkClick.x, kOkClick.y);  // nothing cut
  h.wait(2);
  // Net 3's first accepted answer.
  for (const int edge : testing_support::cut_edges("111100101001"))
    h.click(marker_centre(edge).x, marker_centre(edge).y);
  h.wait(5);
  h.click(kOkClick.x, kOkClick.y);
  h.wait(20);
  ASSERT_EQ(h.run(), ProgramHarness::Outcome::WaitingForInput);
  ASSERT_EQ(recorder.said.size(), 10u);
  EXPECT_EQ(recorder.said[1],
            std::make_pair(Urgency::Assertive,
                           std::string("ちがいます まだ ひらけません もっと "
                                       "きりましょう")));
  EXPECT_EQ(recorder.said[2].second, "へん 1 まえとひだり きりました");
  // The seconds as the rating counts them.
  EXPECT_EQ(recorder.said[9],
            std::make_pair(Urgency::Polite,
                           "せいかいです " +
                               std::to_string(static_cast<int>(h.program.TIM)) +
                               " びょう できた: 1/11"));
  EXPECT_GE(h.program.TIM, 7);
  EXPECT_EQ(recorder.name, "てんかいずを えらぶ がめん");
  EXPECT_EQ(recorder.targets[2].name, "No.3 できた");
  EXPECT_EQ(recorder.targets[3].name, "No.4");
}

// The focus an assistive technology moves is the ring's, shown as after a
// key; activating a target clicks it.
TEST(Accessibility, AFocusRequestMovesTheRingAndActivatingClicks) {
  auto harness = std::make_unique<ProgramHarness>();
  ProgramHarness& h = *harness;
  Recorder recorder;
  h.screen.set_assistive(recorder);
  recorder.requests = {{.kind = FocusRequest::Kind::Focus, .target = 4},
                       {.kind = FocusRequest::Kind::Activate, .target = 2}};
  h.wait(1);
  ASSERT_EQ(h.run(), ProgramHarness::Outcome::WaitingForInput);
  EXPECT_EQ(h.program.II, 3) << "target 2 is net 3's cell";
  EXPECT_EQ(recorder.name, "No.3 の問題");
  ASSERT_TRUE(recorder.focused);
  EXPECT_EQ(*recorder.focused, 0u) << "the puzzle's first target";
  EXPECT_TRUE(h.program.focus.shown());
}

// Scanning moves the focus it describes at every step, so a screen reader
// or the speech names each target the ring comes to; a request moves the
// ring and the steps go on from there; after a pick the focus is on the new
// screen's first target.
TEST(Accessibility, ScanningDescribesEveryStepOfTheRing) {
  game::Options options;
  options.scan = 1500ms;
  auto harness = std::make_unique<ProgramHarness>(options);
  ProgramHarness& h = *harness;
  Recorder recorder;
  h.screen.set_assistive(recorder);
  h.wait(750ms);
  for (int step = 0; step < 2; ++step) h.wait(1500ms);  // to net 3's cell
  ASSERT_EQ(h.run(), ProgramHarness::Outcome::WaitingForInput);
  EXPECT_EQ(recorder.moves, (std::vector<std::size_t>{0, 1, 2}));
  recorder.requests = {{.kind = FocusRequest::Kind::Focus, .target = 6}};
  h.wait(1000ms);
  h.wait(1000ms);  // one step on from net 7, 2 s after the request
  ASSERT_EQ(h.run(), ProgramHarness::Outcome::WaitingForInput);
  EXPECT_EQ(recorder.moves, (std::vector<std::size_t>{0, 1, 2, 6, 7}));
  h.key(screen::Key::Space);  // net 8
  h.wait(750ms);
  h.wait(1500ms);
  ASSERT_EQ(h.run(), ProgramHarness::Outcome::WaitingForInput);
  EXPECT_EQ(h.program.II, 8);
  EXPECT_EQ(recorder.name, "No.8 の問題");
  EXPECT_EQ(recorder.moves, (std::vector<std::size_t>{0, 1, 2, 6, 7, 0, 1}));
  ASSERT_FALSE(recorder.said.empty());
  EXPECT_EQ(recorder.said.front().second, "No.8 を選びました");
}

// What is said and described draws nothing: the same play gives the same
// page with the seam listened to or not.
TEST(Accessibility, ListeningChangesNoPage) {
  auto play = [](ProgramHarness& h) {
    h.key(screen::Key::Tab);
    h.key(screen::Key::Tab);
    h.key(screen::Key::Enter);
    h.click(marker_centre(3).x, marker_centre(3).y);
    h.key(screen::Key::Space);
    h.click(kOkClick.x, kOkClick.y);
    h.wait(2);
  };
  auto plain = std::make_unique<ProgramHarness>();
  play(*plain);
  ASSERT_EQ(plain->run(), ProgramHarness::Outcome::WaitingForInput);
  auto listened = std::make_unique<ProgramHarness>();
  Recorder recorder;
  listened->screen.set_assistive(recorder);
  play(*listened);
  ASSERT_EQ(listened->run(), ProgramHarness::Outcome::WaitingForInput);
  EXPECT_EQ(recorder.said.size(), 4u);
  EXPECT_EQ(recorder.focused, std::optional<std::size_t>(0));
  EXPECT_TRUE(testing_support::pages_match(plain->page(), listened->page()));
}

}  // namespace
