// The small types the figures are written in: offsets, page positions and
// texts.
#pragma once

#include <string_view>

namespace figures {

// A pixel offset from a drawing origin (X, Y).
struct Offset {
  int dx;
  int dy;
};

// A fixed page position, whatever the origin.
struct PagePoint {
  int x;
  int y;
};

// A rectangle of page pixels, corners inclusive.
struct PageBox {
  int left;
  int top;
  int right;
  int bottom;
};

// A text of the program in Shift_JIS, as the table gives it and in kana.
struct Text {
  std::string_view standard;  // Shift_JIS, as drawn
  std::string_view kana;
  std::string_view standard_utf8;  // UTF-8, as said
  std::string_view kana_utf8;
};

// The box a drawn text stays inside on the page, and the largest
// enlargements it is drawn at (figures/text_boxes.tsv).
struct TextBox {
  const Text* text;
  PageBox box;
  int factor;
  int v_factor;
};

}  // namespace figures
