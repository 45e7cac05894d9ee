// When script lines take effect, seen from stand-in programs.
//
// The stand-ins poll and check events like the real program, so polls,
// event checks, outputs and endings can be counted exactly.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "screen/screen.h"
#include "tools/replay/driver.h"
#include "tools/replay/run.h"
#include "tools/replay/script.h"
#include "tools/replay/vars_line.h"

namespace {

using replay::Ending;

// What one output saw: its line, when it came, and the page's marker pixel.
struct Output {
  int line_number;
  std::uint64_t event_checks;
  std::uint64_t polls;
  int marker;  // pixel (0, 0) of the page written
  std::string text;

  bool operator==(const Output&) const = default;
};

class RecordingSink : public replay::OutputSink {
 public:
  explicit RecordingSink(const screen::HeadlessBackend& backend)
      : backend_(backend) {}

  std::optional<std::string> write_page(const replay::Line& line,
                                        const screen::Page& page) override {
    outputs.push_back({line.line_number, backend_.service_count(),
                       backend_.button_reads(), page.at(0, 0), ""});
    return failure_for(line);
  }
  std::optional<std::string> write_vars(const replay::Line& line,
                                        const std::string& text) override {
    outputs.push_back({line.line_number, backend_.service_count(),
                       backend_.button_reads(), -1, text});
    return failure_for(line);
  }

  std::vector<Output> outputs;
  int failing_line = 0;

 private:
  std::optional<std::string> failure_for(const replay::Line& line) const {
    if (line.line_number == failing_line) return "disk full";
    return std::nullopt;
  }
  const screen::HeadlessBackend& backend_;
};

// The input state one poll read.
struct Seen {
  bool button;
  int x;
  int y;
  int clock;

  bool operator==(const Seen&) const = default;
};

struct StandIn {
  screen::HeadlessBackend backend;
  screen::Screen screen{backend};
  game::Program program{screen};
  RecordingSink sink{backend};
  std::vector<Seen> seen;

  replay::RunResult run(std::string_view text,
                        const std::function<void()>& body) {
    replay::ParsedScript script = replay::parse_script(text);
    EXPECT_TRUE(script.ok());
    replay::Driver driver(script.lines, program, sink);
    driver.attach(backend);
    return replay::drive(driver, body);
  }

  // One poll as the program makes one: an event check, then the button.
  void poll() {
    screen.ServiceEvents();
    bool down = screen.MouseButton() != 0;
    seen.push_back({down, static_cast<int>(screen.MouseX()),
                    static_cast<int>(screen.MouseY()), screen.ClockSeconds()});
  }
  void poll_for_ever() {
    for (;;) poll();
  }
  // Marks the page with the number of the coming poll, then polls.
  void marked_polls_for_ever() {
    for (int n = 1;; ++n) {
      screen.page().pixels[0] = static_cast<std::uint8_t>(n % 16);
      poll();
    }
  }
};

TEST(ReplayDriver, EachInputLineTakesOnePollAndAClickTwo) {
  StandIn s;
  auto result = s.run(
      "click 10 20\n"
      "press 30 40\n"
      "move 50 60\n"
      "release 70 80\n"
      "wait 9\n",
      [&] { s.poll_for_ever(); });
  EXPECT_EQ(result.ending, Ending::ScriptFinished);
  const std::vector<Seen> expected = {
      {true, 10, 20, 0},   // click: the press
      {false, 10, 20, 0},  // click: the release, one poll later
      {true, 30, 40, 0},   // press
      {true, 50, 60, 0},   // move keeps the button
      {false, 70, 80, 0},  // release
      {false, 70, 80, 9},  // wait
  };
  // The seventh poll found the script used up and ended the run there.
  EXPECT_EQ(s.seen, expected);
  EXPECT_EQ(s.backend.button_reads(), 7u);
}

TEST(ReplayDriver, OutputLinesTakeAPollOfTheirOwnAndChangeNoInput) {
  StandIn s;
  auto result = s.run(
      "click 1 1\n"
      "page a.pgm\n"
      "vars\n"
      "png b.png\n"
      "press 2 2\n",
      [&] { s.marked_polls_for_ever(); });
  EXPECT_EQ(result.ending, Ending::ScriptFinished);
  ASSERT_EQ(s.sink.outputs.size(), 3u);
  // Written at polls 3, 4 and 5, each showing the page as drawn for it.
  EXPECT_EQ(s.sink.outputs[0].polls, 3u);
  EXPECT_EQ(s.sink.outputs[0].marker, 3);
  EXPECT_EQ(s.sink.outputs[1].polls, 4u);
  EXPECT_EQ(s.sink.outputs[2].polls, 5u);
  EXPECT_EQ(s.sink.outputs[2].marker, 5);
  ASSERT_EQ(s.seen.size(), 6u);
  for (int poll : {2, 3, 4}) EXPECT_FALSE(s.seen[poll].button) << poll;
  EXPECT_TRUE(s.seen[5].button);
}

// The real program reads STIM right after the click that picks a net, and
// the time when OK is clicked. This stand-in does the same with the
// program's own click routine.
TEST(ReplayDriver, AWaitAfterThePickingClickCountsTowardsTheTime) {
  StandIn s;
  game::Program& p = s.program;
  auto result = s.run(
      "wait 7\n"
      "click 1 1\n"
      "wait 5\n"
      "click 2 2\n"
      "vars\n",
      [&] {
        p.WaitForClick();
        p.STIM = static_cast<float>(s.screen.ClockSeconds());
        p.WaitForClick();
        p.TIM = static_cast<float>(s.screen.ClockSeconds()) - p.STIM;
        for (;;) p.WaitForClick();
      });
  EXPECT_EQ(result.ending, Ending::ScriptFinished);
  ASSERT_EQ(s.sink.outputs.size(), 1u);
  EXPECT_EQ(s.sink.outputs[0].text,
            "II=0 GP=0 RW=0 TIM=5 STIM=7 AN= B=000000000000");
}

TEST(ReplayDriver, PageAfterCountsEventChecksWhetherOrNotTheProgramPolls) {
  StandIn s;
  auto result = s.run(
      "move 3 3\n"
      "page-after 10 a.pgm\n"
      "page-after 0 b.pgm\n"
      "png-after 5 c.png\n"
      "vars\n",
      [&] {
        s.poll();  // check 1, poll 1: the move
        for (int n = 0; n < 100; ++n) s.screen.ServiceEvents();  // no polls
        s.poll_for_ever();
      });
  EXPECT_EQ(result.ending, Ending::ScriptFinished);
  const std::vector<Output> expected = {
      {2, 11, 1, 0, ""},  // ten checks after the move's check 1
      {3, 11, 1, 0, ""},  // at once
      {4, 16, 1, 0, ""},  // five more, the PNG twin counting alike
      {5, 102, 2, -1, "II=0 GP=0 RW=0 TIM=0 STIM=0 AN= B=000000000000"},
  };
  EXPECT_EQ(s.sink.outputs, expected);
}

TEST(ReplayDriver, PageAfterCountsFromTheReleaseOfAClick) {
  StandIn s;
  s.run("click 1 1\npage-after 3 a.pgm\n", [&] { s.poll_for_ever(); });
  ASSERT_EQ(s.sink.outputs.size(), 1u);
  // Press at check 1, release at check 2, so the page comes at check 5.
  EXPECT_EQ(s.sink.outputs[0].event_checks, 5u);
}

TEST(ReplayDriver, AFirstPageAfterCountsFromTheStartOfTheRun) {
  StandIn s;
  auto result = s.run("page-after 0 a.pgm\npage-after 2 b.pgm\n", [&] {
    s.screen.page().pixels[0] = 9;
    s.poll_for_ever();
  });
  EXPECT_EQ(result.ending, Ending::ScriptFinished);
  const std::vector<Output> expected = {
      {1, 0, 0, 0, ""},  // before the program drew anything
      {2, 2, 1, 9, ""},
  };
  EXPECT_EQ(s.sink.outputs, expected);
}

TEST(ReplayDriver, AnEmptyScriptEndsTheRunAtTheFirstPoll) {
  StandIn s;
  auto result = s.run("# nothing\n", [&] { s.poll_for_ever(); });
  EXPECT_EQ(result.ending, Ending::ScriptFinished);
  EXPECT_TRUE(s.seen.empty());
  EXPECT_EQ(s.backend.button_reads(), 1u);
}

TEST(ReplayDriver, CloseEndsTheProgramAndNamesTheFirstLineNotReached) {
  StandIn s;
  auto result = s.run("move 1 1\nclose\nvars\n", [&] { s.poll_for_ever(); });
  EXPECT_EQ(result.ending, Ending::ProgramEnded);
  EXPECT_EQ(result.unreached_line, 3);
  EXPECT_EQ(s.seen.size(), 1u);
  EXPECT_TRUE(s.sink.outputs.empty());
}

TEST(ReplayDriver, AProgramThatEndsItselfEndsTheRun) {
  StandIn s;
  auto result = s.run("click 5 5\nclick 6 6\n", [&] {
    s.program.WaitForClick();
    s.screen.EndProgram();
  });
  EXPECT_EQ(result.ending, Ending::ProgramEnded);
  EXPECT_EQ(result.unreached_line, 2);
  EXPECT_TRUE(s.backend.ended());
}

TEST(ReplayDriver, AFailedOutputStopsTheRunAtItsLine) {
  StandIn s;
  s.sink.failing_line = 2;
  auto result =
      s.run("click 1 1\npage a.pgm\npress 5 5\n", [&] { s.poll_for_ever(); });
  EXPECT_EQ(result.ending, Ending::OutputFailed);
  EXPECT_EQ(result.failed_line, 2);
  EXPECT_EQ(result.reason, "disk full");
  EXPECT_EQ(s.seen.size(), 2u);  // the press of line 3 was never seen
}

TEST(ReplayDriver, AFailedPageAfterStopsTheRunDuringAPause) {
  StandIn s;
  s.sink.failing_line = 1;
  auto result = s.run("page-after 4 a.pgm\n", [&] {
    for (;;) s.screen.ServiceEvents();
  });
  EXPECT_EQ(result.ending, Ending::OutputFailed);
  EXPECT_EQ(result.failed_line, 1);
  EXPECT_EQ(s.backend.service_count(), 4u);
}

TEST(ReplayVars, PrintsEveryVariableAsAWholeNumber) {
  screen::HeadlessBackend backend;
  screen::Screen screen(backend);
  game::Program p(screen);
  p.II = 11;
  p.GP = 1;
  p.RW = 1;
  p.TIM = -3;
  p.STIM = 16777216;
  p.AN = "110011010101";
  const char* flags = "110011010101";
  for (int edge = 1; edge <= 12; ++edge) p.B[edge] = flags[edge - 1] - '0';
  EXPECT_EQ(replay::vars_line(p),
            "II=11 GP=1 RW=1 TIM=-3 STIM=16777216 AN=110011010101 "
            "B=110011010101");
}

}  // namespace
