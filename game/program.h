// The program object: its nineteen variables and its routines.
//
// Every routine works on these variables and hands results back in them
// (II from PickNet, GP from CutLoop, RW from CheckAnswer), as the program
// was designed. Keeping them in one object, not in globals, lets tests run
// programs side by side.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "screen/screen.h"

namespace game {

class Program {
 public:
  explicit Program(screen::Screen& screen) : screen(screen) {}

  // StartUp, then MainLoop until the program ends; ProgramEnded propagates.
  void Run();

  // Start-up and the main loop.
  void StartUp();
  [[noreturn]] void MainLoop();

  // Net selection.
  void DrawSelectionScreen();  // grid lines, cell labels, prompt, thumbnails
  void DrawThumbnails();
  void PickNet();

  // Cube and cutting.
  void DrawCube();
  void DrawMarkers();
  void CutLoop();
  void RedrawEdge(int edge);  // edge 1..12

  // Net figures: the figure of net 1..11 at (X, Y).
  void DrawNet(int net);

  // Checking and feedback.
  void CheckAnswer();
  void ShowWrong();
  void ShowRating();

  // Waits for a press, then a release, then reads the pointer into MX, MY.
  void WaitForClick();

  // The quit button on the selection screen takes no press that came within
  // figures::kQuitAgainAfter of the release that left a puzzle by its own
  // quit button.
  bool QuitTooSoonAfterLeaving() const;

  screen::Screen& screen;

  // The program variables. Reals are single precision, as designed; the
  // arrays are indexed from 1 and carry an unused element 0.
  float STIM = 0;
  std::array<float, 13> B{};  // B(k): cut flag of edge k, 1 cut, 0 joined
  float MX = 0;
  float MY = 0;
  float CC = 0;
  float I = 0;
  float J = 0;
  float RW = 0;
  float TIM = 0;
  float CL = 0;
  std::string AN;
  float II = 0;
  float C0 = 0;
  float C1 = 0;
  float C2 = 0;
  float X = 0;
  float GP = 0;
  float Y = 0;
  std::array<std::array<std::string, 5>, 13> RI{};  // RI(net, j)

  // Not program variables: moments on the runtime's clock (Screen's
  // ClockTime) that guard the quit button against a double-click.
  std::chrono::nanoseconds press_at{0};    // the last click's press
  std::chrono::nanoseconds release_at{0};  // and its release
  // The release that last left a puzzle by the quit button.
  std::optional<std::chrono::nanoseconds> left_by_quit_at;
};

// A colour variable passed as a colour is converted to a whole number.
inline int colour_of(float value) { return static_cast<int>(value); }

}  // namespace game
