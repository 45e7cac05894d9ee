// Page positions a player clicks during a puzzle, and the pages tests expect
// between puzzles.
#pragma once

#include <string>
#include <vector>

#include "game/program.h"
#include "platform/headless/headless_backend.h"
#include "screen/page.h"
#include "screen/screen.h"

namespace testing_support {

struct Click {
  int x;
  int y;
};

// Inside the selection grid's cell 1.
inline constexpr Click kNet1Cell = {270, 100};
inline constexpr Click kOkClick = {175, 220};
inline constexpr Click kQuitClick = {520, 37};

// Marker k's centre, where a click toggles edge k (element 0 unused).
inline constexpr Click kMarkerCentres[13] = {
    {0, 0},     {30, 190},  {130, 190}, {80, 140}, {180, 140},
    {55, 105},  {155, 105}, {90, 130},  {140, 80}, {55, 205},
    {155, 205}, {90, 230},  {140, 180}};

inline Click marker_centre(int edge) { return kMarkerCentres[edge]; }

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
