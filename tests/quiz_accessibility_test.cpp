// What the folding quiz tells an assistive technology, on a whole headless
// program: the quiz screen and its corners, edges and squares as targets in
// the focus order, the questions, and what meets what after each answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "screen/assistive.h"
#include "tests/support/assistive_recorder.h"
#include "tests/support/program_harness.h"

namespace {

using screen::Urgency;
using testing_support::ProgramHarness;

using Recorder = testing_support::AssistiveRecorder;

game::Options quiz_options() {
  game::Options options;
  options.game = game::Game::FoldQuiz;
  return options;
}

// Net 7's cell, and the points of its answers (the golden replay case
// fold_quiz shows them right and wrong).
constexpr int kNet7[] = {270, 260};

TEST(QuizAccessibility, SaysTheQuestionsAndWhatMeets) {
  auto harness = std::make_unique<ProgramHarness>(quiz_options());
  ProgramHarness& h = *harness;
  Recorder recorder;
  h.screen.set_assistive(recorder);
  h.click(kNet7[0], kNet7[1]);
  h.click(600, 175);  // a wrong corner: イ, which meets シ
  h.click(400, 75);   // ス meets ア
  h.click(250, 75);   // the edge meeting イウ
  ASSERT_EQ(h.run(), ProgramHarness::Outcome::WaitingForInput);

  const std::vector<std::pair<Urgency, std::string>> said = {
      {Urgency::Polite, "No.7 を選びました"},
      {Urgency::Polite, "組み立てたとき、点アと重なる点は どれ？"},
      {Urgency::Assertive, "違います。もう一度 点イ と重なるのは 点シ"},
      {Urgency::Polite, "組み立てたとき、点アと重なる点は どれ？"},
      {Urgency::Polite, "正解です 点ア と重なるのは 点ス"},
      {Urgency::Polite, "辺イウと重なる辺は どれ？"},
      {Urgency::Polite, "正解です 辺イウ と重なるのは 辺サシ"},
      {Urgency::Polite, "色のついた面と向かい合う面は どれ？"},
  };
  EXPECT_EQ(recorder.said, said);
  ASSERT_FALSE(recorder.names.empty());
  EXPECT_EQ(recorder.names.back(), "No.7 の組み立てクイズ");
  // The six squares, the coloured one named so, then the quit button.
  const std::vector<std::string> faces = {
      "面 1", "面 2", "面 3 色のついた面", "面 4", "面 5", "面 6", "終わり"};
  EXPECT_EQ(recorder.target_names(), faces);
}

}  // namespace
