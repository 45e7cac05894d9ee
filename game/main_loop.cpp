// MainLoop: one pass per puzzle — select, prepare, cut, check, rate, clear.
#include "game/program.h"

namespace game {

using screen::LineMode;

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

    // Preparing.
    screen.ServiceEvents();
    screen.DrawLine(200, 60, 620, 470, 0, LineMode::FilledBox, 0);
    screen.ServiceEvents();
    STIM = static_cast<float>(screen.ClockSeconds());
    for (I = 1; I <= 12; I += 1) {
      screen.ServiceEvents();
      B[static_cast<int>(I)] = 0;
    }
    screen.ServiceEvents();
    X = 200;
    Y = 50;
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
      screen.ServiceEvents();
      if (RW == 0) {
        ShowWrong();
        if (aids_on) ShowReason();
        continue;
      }
      if (aids_on) OpenCube();
      ShowRating();
      if (aids_on) ShowSolveTime();
      for (I = 1; I <= 1000000; I += 1) screen.ServiceEvents();
      if (aids_on) EraseSolveTime();
      break;
    }

    // Clearing.
    screen.ServiceEvents();
    screen.DrawLine(0, 50, 639, 420, 0, LineMode::FilledBox, 0);
  }
}

}  // namespace game
