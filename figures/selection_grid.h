// The selection screen's grid of net cells: its lines, the cells' labels and
// the colours of the grid and of the prompt.
#pragma once

#include <array>
#include <string_view>

namespace figures {

// Lines every `column_step` and `row_step` pixels from the top-left corner,
// `rounds` of each; lines that fall beyond right or bottom are clipped.
struct GridLines {
  int left, top, right, bottom;
  int column_step, row_step;
  int rounds;
  int colour;
};

// Five rounds draw five lines each way; the fifth vertical line, x = 760,
// lies off the page and is clipped away, leaving the grid's four.
inline constexpr GridLines kSelectionGrid = {.left = 200,
                                             .top = 60,
                                             .right = 620,
                                             .bottom = 380,
                                             .column_step = 140,
                                             .row_step = 80,
                                             .rounds = 5,
                                             .colour = 9};

struct CellLabel {
  std::string_view text;
  float x;
  float y;
};

// 5 px right of and below the top-left corner of each net cell, row by row;
// drawn twice as high, in the grid's colour.
inline constexpr std::array<CellLabel, 11> kCellLabels = {{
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

// The prompt in the last cell (選びましょう).
inline constexpr int kPromptColour = 11;

}  // namespace figures
