// The selection screen: grid lines, cell labels and prompt, then thumbnails.
#include <array>
#include <string_view>

#include "figures/texts.h"
#include "game/program.h"

namespace game {

namespace {

constexpr int kGridColour = 9;
constexpr int kPromptColour = 11;

struct CellLabel {
  std::string_view text;
  float x;
  float y;
};

// 5 px right of and below the top-left corner of each net cell, row by row.
constexpr std::array<CellLabel, 11> kCellLabels = {{
    {.text = "(1)", .x = 205, .y = 65},    // net 1
    {.text = "(2)", .x = 345, .y = 65},    // net 2
    {.text = "(3)", .x = 485, .y = 65},    // net 3
    {.text = "(4)", .x = 205, .y = 145},   // net 4
    {.text = "(5)", .x = 345, .y = 145},   // net 5
    {.text = "(6)", .x = 485, .y = 145},   // net 6
    {.text = "(7)", .x = 205, .y = 225},   // net 7
    {.text = "(8)", .x = 345, .y = 225},   // net 8
    {.text = "(9)", .x = 485, .y = 225},   // net 9
    {.text = "(10)", .x = 205, .y = 305},  // net 10
    {.text = "(11)", .x = 345, .y = 305},  // net 11
}};

}  // namespace

void Program::DrawSelectionScreen() {
  using screen::LineMode;
  // Five rounds draw five lines each way; the fifth vertical line, x = 760,
  // lies off the page and is clipped away, leaving the grid's four.
  for (I = 0; I <= 4; I += 1) {
    screen.ServiceEvents();
    screen.DrawLine(200, 60 + 80 * I, 620, 60 + 80 * I, kGridColour,
                    LineMode::Line, 0);
    screen.DrawLine(200 + 140 * I, 60, 200 + 140 * I, 380, kGridColour,
                    LineMode::Line, 0);
  }
  for (const CellLabel& label : kCellLabels) {
    screen.ServiceEvents();
    screen.DrawSymbol(label.text, label.x, label.y, 1, 2, kGridColour);
  }
  screen.ServiceEvents();
  screen.DrawSymbol(TextOf(figures::texts::kPromptLine1), 490, 310, 1, 1,
                    kPromptColour);
  screen.ServiceEvents();
  screen.DrawSymbol(TextOf(figures::texts::kPromptLine2), 510, 340, 1, 1,
                    kPromptColour);
  screen.ServiceEvents();
  DrawThumbnails();
}

}  // namespace game
