// StartUp: colours, page, colour variables, answer table, instructions, quit.
#include <algorithm>

#include "figures/answer_data.h"
#include "figures/code_point_glyphs.h"
#include "figures/quit_button.h"
#include "figures/text_boxes.h"
#include "figures/texts.h"
#include "game/program.h"

namespace game {

// Ordered so that the glyphs, the colours and the cleared page are in place before the first text
// is drawn.
void Program::StartUp() {
  if (options.language != kJapanese)
    screen.UseCodePoints(figures::kCodePointGlyphs);
  B.fill(0);
  for (auto& row : RI) row.fill(std::string());
  screen.SetColours(0, 7, 0, 7, 0, 15);
  screen.ClearPage(0, 0);
  C0 = 7;
  C1 = 9;
  C2 = 3;
  CL = 11;
  figures::AnswerReader answers;
  // The reader hands out answers in sequence, so the row must stay the outer loop: RI[3][2] gets
  // the tenth, (3 - 1) * 4 + 2. Row 0 and column 0 stay empty.
  for (I = 1; I <= 11; I += 1) {
    for (J = 1; J <= 4; J += 1) {
      RI[static_cast<int>(I)][static_cast<int>(J)] =
          std::string(answers.next());
    }
  }
  const bool quiz = options.game == Game::FoldQuiz;
  screen.PrintAtRow(0, TextOf(quiz ? figures::texts::kQuizInstruction0
                                   : figures::texts::kInstruction0));
  screen.PrintAtRow(1, TextOf(figures::texts::kInstruction1));
  screen.PrintAtRow(2, TextOf(quiz ? figures::texts::kQuizInstruction2
                                   : figures::texts::kInstruction2));
  const figures::QuitButton& quit = figures::kQuitButton;
  screen.DrawLine(quit.left, quit.top, quit.right, quit.bottom, 13,
                  screen::LineMode::FilledBox, 13);
  screen.DrawText(TextOf(figures::texts::kQuit), quit.text_x, quit.text_y, 1, 1,
                  5);
}

// The largest whole factor, from 1 to `largest`, at which `shown` fits its text's box in width;
// `largest` must be at least 1 for the clamp. A text without a box gets `largest`.
int Program::FitFactor(std::string_view shown, const figures::Text& text,
                       int largest) const {
  const figures::TextBox* box = figures::box_of(text);
  if (box == nullptr) return largest;
  // Both edges count: 10 to 109 is 100 wide.
  const int room = box->box.right - box->box.left + 1;
  // Width 30 in room 100 gives 3; width 130 gives 0, raised to 1, and overruns the box. The inner
  // max keeps an empty text from dividing by zero.
  return std::clamp(room / std::max(screen.TextWidth(shown), 1), 1, largest);
}

void Program::Run() {
  // Before the try, so an end is recorded only after a start.
  screen.Record({.kind = screen::RecordedEvent::Kind::Start});
  try {
    StartUp();
    MainLoop();
  } catch (...) {
    // However it ends: the quit button, the window closed, the script run
    // out, the display lost.
    RecordEnd();
    throw;
  }
}

}  // namespace game
