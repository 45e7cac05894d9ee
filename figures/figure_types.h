// The small types the figures are written in: offsets and page positions.
#pragma once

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

}  // namespace figures
