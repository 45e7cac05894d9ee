// Page positions a player clicks during a puzzle, and the pages tests expect
// between puzzles.
#pragma once

#include <string>
#include <vector>

#include "figures/answer_data.h"
#include "figures/markers.h"
#include "figures/quit_button.h"
#include "figures/selection_grid.h"
#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "screen/page.h"
#include "screen/screen.h"

namespace testing_support {

struct Click {
  int x;
  int y;
};

// Where a player clicks, read from the figures the program draws.
inline constexpr Click kOkClick = {
    (figures::kOkButton.box.left + figures::kOkButton.box.right) / 2,
    (figures::kOkButton.box.top + figures::kOkButton.box.bottom) / 2};
inline constexpr Click kQuitClick = {
    (figures::kQuitButton.left + figures::kQuitButton.right) / 2,
    (figures::kQuitButton.top + figures::kQuitButton.bottom) / 2};

// The middle of net n's cell in the selection grid (n = 1..11).
constexpr Click net_cell(int net) {
  const figures::GridLines& grid = figures::kSelectionGrid;
  return {grid.left + grid.column_step * ((net - 1) % 3) + grid.column_step / 2,
          grid.top + grid.row_step * ((net - 1) / 3) + grid.row_step / 2};
}
inline constexpr Click kNet1Cell = net_cell(1);

// Marker k's centre, where a click toggles edge k (k = 1..12).
constexpr Click marker_centre(int edge) {
  return {figures::kMarkers[edge - 1].x, figures::kMarkers[edge - 1].y};
}

// Net n's first accepted cut pattern (n = 1..11), from the answer data.
inline std::string first_answer(int net) {
  const std::string_view row = figures::kAnswerData[net - 1];
  return std::string(row.substr(0, row.find(',')));
}

// The edges a cut pattern ("0"/"1" per edge) cuts.
inline std::vector<int> cut_edges(const std::string& pattern) {
  std::vector<int> edges;
  for (int k = 1; k <= static_cast<int>(pattern.size()); ++k)
    if (pattern[k - 1] == '1') edges.push_back(k);
  return edges;
}

// What a fresh program shows on the selection screen: start-up, the cube at
// (80, 80) and the selection grid.
inline screen::Page selection_page() {
  screen::HeadlessBackend backend;
  screen::Screen screen(backend);
  game::Program program(screen);
  program.StartUp();
  program.X = 80;
  program.Y = 80;
  program.DrawCube();
  program.DrawSelectionScreen();
  return screen.page();
}

}  // namespace testing_support
