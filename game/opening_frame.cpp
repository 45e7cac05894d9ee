// Drawing a frame of the opening: the bare page, the landed squares, then
// the moving faces from the farthest.
#include "game/opening_frame.h"

#include "screen/primitives.h"

namespace game {

// Prepares the pictures that the frames of the opening are put together from. keep_opening_pages
// has to run while the net is still drawn, and it leaves the page as it found it.
// draw_opening_frame then starts from the bare copy, so nothing of the previous frame has to be
// erased. It relies on the order of `faces`, as later ones cover earlier ones.
OpeningPages keep_opening_pages(screen::Page& page, const CubeOpening& opening,
                                int top) {
  OpeningPages pages;
  const int right = screen::kPageWidth - 1, bottom = screen::kPageHeight - 1;
  pages.net = screen::save_area(page, 0, top, right, bottom);
  for (int s = 0; s < 6; ++s) {
    const figures::PageBox b = opening.square_box(s);
    pages.squares[s] =
        screen::save_area(page, b.left, b.top, b.right, b.bottom);
  }
  // Blanking waits until all six squares are copied; a box that touches its neighbour would
  // otherwise wipe part of the neighbour's border before it was kept.
  for (int s = 0; s < 6; ++s) {
    const figures::PageBox b = opening.square_box(s);
    screen::draw_line(page, b.left, b.top, b.right, b.bottom, 0,
                      screen::LineMode::FilledBox, 0);
  }
  pages.bare = screen::save_area(page, 0, top, right, bottom);
  screen::restore_area(page, pages.net);
  return pages;
}

void draw_opening_frame(screen::Page& page, const OpeningPages& pages,
                        const std::vector<OpeningFace>& faces, int outline,
                        MarkedFace marked) {
  screen::restore_area(page, pages.bare);
  for (const OpeningFace& face : faces) {
    const bool is_marked = face.square == marked.square;
    if (face.landed && !is_marked) {
      screen::restore_area(page, pages.squares[face.square]);
      continue;
    }
    screen::fill_polygon(page, face.polygon,
                         is_marked
                             ? marked.colour
                             : kShadeColours[static_cast<int>(face.shade)]);
    for (const auto& [a, b] : face.sides)
      screen::draw_line(page, a.x, a.y, b.x, b.y, outline,
                        screen::LineMode::Line, 0);
  }
}

}  // namespace game
