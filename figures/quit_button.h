// The quit button: drawn once at start-up, tested by net picking and cutting.
#pragma once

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

}  // namespace figures
