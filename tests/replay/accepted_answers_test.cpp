// End to end through cubenets-replay: every accepted answer is accepted.
//
// Each answer is also rated with the rings its time deserves, and the
// selection screen returns after the hold.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "figures/answer_data.h"
#include "screen/page.h"
#include "tests/replay/replay_run_support.h"

namespace {

namespace fs = std::filesystem;

struct Point {
  int x;
  int y;
};

// The centre of marker k, k = 1..12, on the cube at (80, 80).
constexpr std::array<Point, 13> kMarkers = {{
    {.x = 0, .y = 0},      // no edge 0
    {.x = 30, .y = 190},   // edge 1
    {.x = 130, .y = 190},  // edge 2
    {.x = 80, .y = 140},   // edge 3
    {.x = 180, .y = 140},  // edge 4
    {.x = 55, .y = 105},   // edge 5
    {.x = 155, .y = 105},  // edge 6
    {.x = 90, .y = 130},   // edge 7
    {.x = 140, .y = 80},   // edge 8
    {.x = 55, .y = 205},   // edge 9
    {.x = 155, .y = 205},  // edge 10
    {.x = 90, .y = 230},   // edge 11
    {.x = 140, .y = 180},  // edge 12
}};
constexpr Point kOk = {.x = 175, .y = 220};
constexpr Point kRingCentre = {.x = 370, .y = 200};
constexpr int kRingColour = 13;

// Seconds between the pick and "OK", cycled over the 44 answers: each band
// and each of its bounds comes up several times.
constexpr std::array<int, 11> kSolveSeconds = {0,  19,  20,  29,   30, 59,
                                               60, 119, 120, 3600, 7};

int rings_deserved(int seconds) {
  if (seconds < 20) return 5;
  if (seconds < 30) return 4;
  if (seconds < 60) return 3;
  if (seconds < 120) return 2;
  return 1;
}

using Span = std::pair<int, int>;  // distances from the centre, inclusive

// The colour-13 spans along a ray from the centre, by the number of rings:
// each ring's outer and inner circle, and the fills of rings 4 and 5 (those
// of rings 1 to 3 start on their own inner circle and paint nothing). With
// ring 3 missing, ring 4's fill takes the whole disc; with ring 4 missing,
// ring 5's does.
// clang-format off
const std::array<std::vector<Span>, 6> kSpansByRings = {{
    {},                                                      // no rings
    {{0, 140}, {150, 150}},                                  // ring 5
    {{0, 110}, {120, 140}, {150, 150}},                      // rings 4, 5
    {{80, 80}, {90, 110}, {120, 140}, {150, 150}},           // rings 3 to 5
    {{50, 50}, {60, 60}, {80, 80}, {90, 110}, {120, 140},
     {150, 150}},                                            // rings 2 to 5
    {{20, 20}, {30, 30}, {50, 50}, {60, 60}, {80, 80}, {90, 110}, {120, 140},
     {150, 150}},                                            // rings 1 to 5
}};
// clang-format on

// Colour-13 spans from the ring centre out to 155 pixels in direction
// (dx, dy).
std::vector<Span> ring_spans(const screen::Page& page, int dx, int dy) {
  std::vector<Span> spans;
  for (int d = 0; d <= 155; ++d) {
    bool lit =
        page.at(kRingCentre.x + d * dx, kRingCentre.y + d * dy) == kRingColour;
    if (!lit) continue;
    if (!spans.empty() && spans.back().second == d - 1)
      spans.back().second = d;
    else
      spans.push_back({d, d});
  }
  return spans;
}

struct Answer {
  int net;    // 1..11
  int index;  // 1..4
  int order;  // 0..43, in the order of the answer data
  std::string cuts;
};

// Names the answer in failure messages instead of dumping its bytes.
void PrintTo(const Answer& answer, std::ostream* out) {
  *out << "net " << answer.net << " answer " << answer.index << " ("
       << answer.cuts << ")";
}

std::vector<Answer> all_answers() {
  std::vector<Answer> answers;
  figures::AnswerReader reader;
  for (int net = 1; net <= 11; ++net)
    for (int index = 1; index <= 4; ++index) {
      int order = static_cast<int>(answers.size());
      answers.push_back({net, index, order, std::string(reader.next())});
    }
  return answers;
}

int solve_seconds(const Answer& answer) {
  return kSolveSeconds[answer.order % kSolveSeconds.size()];
}
// Time spent on the selection screen, before the pick; it must not count.
int seconds_before_pick(const Answer& answer) { return 100 + answer.order; }

std::string script_for(const Answer& answer) {
  const int cell = answer.net - 1;
  const Point pick = {.x = 270 + 140 * (cell % 3), .y = 100 + 80 * (cell / 3)};
  std::string s = "# net " + std::to_string(answer.net) + ", answer " +
                  std::to_string(answer.index) + "\n";
  s += "wait " + std::to_string(seconds_before_pick(answer)) + "\n";
  s += "click " + std::to_string(pick.x) + " " + std::to_string(pick.y) + "\n";
  for (int edge = 1; edge <= 12; ++edge)
    if (answer.cuts[edge - 1] == '1')
      s += "click " + std::to_string(kMarkers[edge].x) + " " +
           std::to_string(kMarkers[edge].y) + "\n";
  s += "wait " + std::to_string(solve_seconds(answer)) + "\n";
  s += "click " + std::to_string(kOk.x) + " " + std::to_string(kOk.y) + "\n";
  s += "page-after 1000 rings.pgm\n";  // well inside the hold
  s += "vars\n";                       // at the selection screen's first poll
  s += "page back.pgm\n";
  return s;
}

class AcceptedAnswer : public testing::TestWithParam<Answer> {};

TEST_P(AcceptedAnswer, IsAcceptedWithTheRingsItsTimeDeserves) {
  const Answer& answer = GetParam();
  const fs::path dir =
      fs::path(REPLAY_TEST_OUTPUT_DIR) / "accepted" /
      ("net" + std::to_string(answer.net) + "_" + std::to_string(answer.index));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string script = script_for(answer);
  SCOPED_TRACE(script);

  const replay_test::ToolRun run =
      replay_test::run_tool(dir, "answer.txt", script);
  ASSERT_EQ(run.status, 0) << run.err;
  const int seconds = solve_seconds(answer);
  EXPECT_EQ(run.out,
            "II=" + std::to_string(answer.net) +
                " GP=0 RW=1 TIM=" + std::to_string(seconds) +
                " STIM=" + std::to_string(seconds_before_pick(answer)) +
                " AN=" + answer.cuts + " B=" + answer.cuts + "\n");

  screen::Page rings;
  ASSERT_TRUE(replay_test::read_pgm(dir / "rings.pgm", rings));
  const auto& expected = kSpansByRings[rings_deserved(seconds)];
  EXPECT_EQ(ring_spans(rings, 1, 0), expected) << "to the right";
  EXPECT_EQ(ring_spans(rings, 0, -1), expected) << "upwards";

  // After the hold: the target is gone and the selection grid is back.
  screen::Page back;
  ASSERT_TRUE(replay_test::read_pgm(dir / "back.pgm", back));
  EXPECT_TRUE(ring_spans(back, 1, 0).empty());
  EXPECT_TRUE(ring_spans(back, 0, -1).empty());
  EXPECT_EQ(back.at(340, 100), 9) << "grid line between cells 1 and 2";
}

INSTANTIATE_TEST_SUITE_P(EveryNet, AcceptedAnswer,
                         testing::ValuesIn(all_answers()),
                         [](const testing::TestParamInfo<Answer>& info) {
                           return "net" + std::to_string(info.param.net) +
                                  "_answer" + std::to_string(info.param.index);
                         });

TEST(AcceptedAnswerTimes, CoverEveryBand) {
  std::set<int> bands;
  for (const Answer& answer : all_answers())
    bands.insert(rings_deserved(solve_seconds(answer)));
  EXPECT_EQ(bands, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(all_answers().size(), 44u);
}

}  // namespace
