// The quit button: drawn once at start-up, tested by net picking and cutting.
#pragma once

#include <chrono>

namespace figures {

// The box, corners included when drawn; clicks count strictly inside it.
struct QuitButton {
  int left, top, right, bottom;
  int text_x, text_y;
};

inline constexpr QuitButton kQuitButton = {.left = 495,
                                           .top = 27,
                                           .right = 550,
                                           .bottom = 47,
                                           .text_x = 500,
                                           .text_y = 30};

// Leaving a puzzle by the quit button brings up the selection screen with
// its own quit button at the same place: a press there this soon after the
// release that left the puzzle is the second click of a double-click, not a
// wish to end the program.
inline constexpr std::chrono::milliseconds kQuitAgainAfter{500};

}  // namespace figures
