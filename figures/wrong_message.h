// Where the wrong-answer message 違います is flashed: below the cube, left
// of the nets.
#pragma once

namespace figures {

struct WrongMessage {
  int x, y;
  int factor;  // horizontal and vertical enlargement
  int colour;
  int width;  // the most it may cover
};

inline constexpr WrongMessage kWrongMessage = {
    .x = 0, .y = 250, .factor = 3, .colour = 5, .width = 192};

}  // namespace figures
