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
#include <string_view>

#include "figures/figure_types.h"
#include "figures/translations.h"
#include "game/access_state.h"
#include "game/aid_state.h"
#include "game/keyboard_focus.h"
#include "game/options.h"
#include "game/quiz_state.h"
#include "screen/screen.h"

namespace game {

class Program {
 public:
  explicit Program(screen::Screen& screen, Options options = {})
      : screen(screen), options(options) {}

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
  void DrawNetFigure(int net);  // DrawNet without the net's number

  // Checking and feedback.
  void CheckAnswer();
  void ShowWrong();
  void ShowRating();

  // The text in the column the options chose: as written, or in kana.
  // Another language's text is UTF-8, drawn by its code points.
  std::string_view TextOf(const figures::Text& text) const {
    if (options.language != kJapanese)
      return figures::translations::translated(text, options.language);
    return options.texts == Texts::Kana ? text.kana : text.standard;
  }

  // The largest enlargement, up to `largest`, at which `shown` (the text of
  // `text`, as TextOf gives it) fits the width of the text's box.
  int FitFactor(std::string_view shown, const figures::Text& text,
                int largest) const;

  // The learning aids, with Options::aids.
  void ShowReason();      // why the cuts are wrong, below the cube
  void ClearReason();     // ... until the next click
  void OpenCube();        // the cube opening along the cuts into the net
  void DrawProgress();    // the nets solved so far, on the selection screen
  void ShowSolveTime();   // the seconds the solve took; the net is solved
  void EraseSolveTime();  // ... until the rating goes

  // The folding quiz, with Options::game FoldQuiz: the picked net's three
  // questions, one after another, until the last is answered or the quit
  // button is clicked.
  void FoldQuiz();
  void DrawQuizLabels();  // the corners' katakana round the net
  void AskQuestion();     // the asked question below the net, said
  void ShowQuizFold(
      int clicked);  // the fold, what was asked and clicked marked
  std::string QuizTargetName(int index) const;  // of quiz.targets
  void DescribeQuiz();

  // What is said rather than drawn, to an assistive technology
  // (accessibility.cpp): the text in the chosen column's UTF-8, an edge's
  // name, the screen and its targets (again when they changed), and the
  // reason for a wrong answer (show_reason.cpp).
  std::string_view SpokenOf(const figures::Text& text) const {
    if (options.language != kJapanese)
      return figures::translations::translated(text, options.language);
    return options.texts == Texts::Kana ? text.kana_utf8 : text.standard_utf8;
  }
  std::string EdgeName(int edge) const;
  void DescribeScreen();
  void DescribeWhenChanged();
  std::string ReasonSaid() const;
  void SayRight();  // the right answer, with the aids its time and count

  // The class record (record_events.cpp): the answer just checked, and the
  // end of the sitting, told once however the program ends.
  void RecordAnswer();
  void RecordEnd();

  // Waits for a press, then a release, then reads the pointer into MX, MY.
  // A key that clicks with the keyboard focus stands for the whole click;
  // with scanning, any click is a click where the ring is.
  void WaitForClick();

  // The quit button on the selection screen takes no press that came within
  // figures::kQuitAgainAfter of the release that left a puzzle by its own
  // quit button.
  bool QuitTooSoonAfterLeaving() const;

  screen::Screen& screen;
  // Chosen at start; without options the program is the plain game.
  const Options options;
  // Keyboard play, beside the variables: it draws nothing until a key.
  KeyboardFocus focus{options.scan};
  // What the learning aids keep, beside the variables.
  AidState aids;
  // What the folding quiz keeps, beside the variables.
  QuizState quiz;
  // What an assistive technology was last told, beside the variables.
  AccessState access;

  // The program variables. Reals are single precision, as designed; the
  // arrays are indexed from 1 and carry an unused element 0.
  float STIM = 0;  // clock seconds when the puzzle began; MainLoop sets it
  // B(k): cut flag of edge k, 1 cut, 0 joined; MainLoop clears it, CutLoop
  // toggles it.
  std::array<float, 13> B{};
  float MX = 0;    // pointer x of the last click; WaitForClick sets it
  float MY = 0;    // pointer y of the last click; WaitForClick sets it
  float CC = 0;    // colour of the edge being redrawn; RedrawEdge sets it
  float I = 0;     // loop counter of StartUp, MainLoop, the grid and the flash
  float J = 0;     // loop counter of StartUp and CheckAnswer
  float RW = 0;    // the answer was right (1) or wrong (0); CheckAnswer sets it
  float TIM = 0;   // seconds the puzzle took; ShowRating sets and reads it
  float CL = 0;    // colour of a cut edge; StartUp sets it
  std::string AN;  // cut pattern of the current cuts; CheckAnswer builds it
  float II = 0;    // the chosen net, 1..11; PickNet sets it
  float C0 = 0;    // colour of a joined cube edge; StartUp sets it
  float C1 = 0;    // colour of the net outlines; StartUp sets it
  float C2 = 0;    // paint colour of the base face; StartUp sets it
  float X = 0;     // x of the figures' drawing origin; MainLoop sets it
  float GP = 0;    // 1 when the quit button ended CutLoop; MainLoop sets 0
  float Y = 0;     // y of the figures' drawing origin; MainLoop sets it
  // RI(net, j): the j-th accepted cut pattern of the net (the answer table);
  // StartUp fills it from the answer data.
  std::array<std::array<std::string, 5>, 13> RI{};

  // Not program variables: moments on the runtime's clock (Screen's
  // ClockTime) that guard the quit button against a double-click.
  std::chrono::nanoseconds press_at{0};    // the last click's press
  std::chrono::nanoseconds release_at{0};  // and its release
  // The release that last left a puzzle by the quit button.
  std::optional<std::chrono::nanoseconds> left_by_quit_at;
  // Not a program variable: the class record was told the sitting ended.
  bool end_recorded = false;
};

// A colour variable passed as a colour is converted to a whole number.
inline int colour_of(float value) { return static_cast<int>(value); }

}  // namespace game
