// MainLoop: one pass per puzzle — select, prepare, cut, check, rate, clear.
#include <string>

#include "figures/figure_types.h"
#include "figures/net_figures.h"
#include "figures/texts.h"
#include "game/aid_texts.h"
#include "game/program.h"

namespace game {

using screen::LineMode;

namespace {

// Cleared to the background when a net is picked: the selection screen's
// grid, labels, prompt and thumbnails, not the cube beside it.
inline constexpr figures::PageBox kSelectionArea = {
    .left = 200, .top = 60, .right = 620, .bottom = 470};
// Cleared at the end of a pass: the picture below the instruction lines and
// the quit button.
inline constexpr figures::PageBox kPictureArea = {
    .left = 0, .top = 50, .right = 639, .bottom = 420};
// Below the picture: the quiz's question and verdict.
inline constexpr figures::PageBox kQuizTextArea = {
    .left = 0, .top = 421, .right = 639, .bottom = 479};
// How long the rating stays: a count of event checks, not a time; the
// backend paces them.
inline constexpr float kRatingHold = 1000000;

void clear(screen::Screen& screen, const figures::PageBox& box) {
  screen.DrawLine(box.left, box.top, box.right, box.bottom, 0,
                  LineMode::FilledBox, 0);
}

}  // namespace

void Program::MainLoop() {
  const bool aids_on = options.aids == Aids::On;
  for (;;) {
    // Selecting.
    screen.ServiceEvents();
    X = 80;
    Y = 80;
    DrawCube();
    screen.ServiceEvents();
    DrawSelectionScreen();
    if (aids_on) DrawProgress();
    screen.ServiceEvents();
    PickNet();
    if (options.game == Game::FoldQuiz) {
      screen.ServiceEvents();
      clear(screen, kPictureArea);
      FoldQuiz();
      screen.ServiceEvents();
      clear(screen, kPictureArea);
      clear(screen, kQuizTextArea);
      continue;
    }

    // Preparing.
    screen.ServiceEvents();
    clear(screen, kSelectionArea);
    screen.ServiceEvents();
    STIM = static_cast<float>(screen.ClockSeconds());
    for (I = 1; I <= 12; I += 1) {
      screen.ServiceEvents();
      B[static_cast<int>(I)] = 0;
    }
    screen.ServiceEvents();
    X = static_cast<float>(figures::kNetOrigin.x);
    Y = static_cast<float>(figures::kNetOrigin.y);
    DrawNet(static_cast<int>(II));
    screen.ServiceEvents();
    X = 80;
    Y = 80;
    DrawCube();
    screen.ServiceEvents();
    DrawMarkers();
    GP = 0;

    // Cutting, checking, and back to cutting after a wrong answer.
    for (;;) {
      screen.ServiceEvents();
      CutLoop();
      if (GP == 1) break;
      screen.ServiceEvents();
      // The centre stroke of edge 8, whatever its state; its flag decides.
      screen.DrawLine(X, Y, X + 100, Y, colour_of(C0), LineMode::Line, 0);
      screen.ServiceEvents();
      CheckAnswer();
      RecordAnswer();
      screen.ServiceEvents();
      if (RW == 0) {
        std::string wrong(SpokenOf(figures::texts::kWrong));
        if (const std::string reason = aids_on ? ReasonSaid() : "";
            !reason.empty())
          wrong += " " + reason;
        screen.Announce(wrong, screen::Urgency::Assertive);
        ShowWrong();
        if (aids_on) ShowReason();
        continue;
      }
      if (aids_on) OpenCube();
      ShowRating();
      if (aids_on) ShowSolveTime();
      SayRight();
      for (I = 1; I <= kRatingHold; I += 1) screen.ServiceEvents();
      if (aids_on) EraseSolveTime();
      break;
    }

    // Clearing.
    screen.ServiceEvents();
    clear(screen, kPictureArea);
  }
}

}  // namespace game
