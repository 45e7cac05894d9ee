// DrawThumbnails: the eleven small nets of the selection grid.
#include "figures/thumbnail_table.h"
#include "game/program.h"

namespace game {

// Draws each small net as outline boxes followed by one filled box for its base. The boxes are in
// page coordinates, so X and Y play no part.
void Program::DrawThumbnails() {
  using screen::LineMode;
  for (const figures::Thumbnail& thumbnail : figures::kThumbnails) {
    for (const figures::PageBox& box : thumbnail.outlines) {
      screen.ServiceEvents();
      screen.DrawLine(box.left, box.top, box.right, box.bottom,
                      figures::kThumbnailOutlineColour, LineMode::Box, 0);
    }
    screen.ServiceEvents();
    const figures::PageBox& fill = thumbnail.base_fill;
    // Filled after the outlines, so the base colour wins on pixels they share.
    screen.DrawLine(fill.left, fill.top, fill.right, fill.bottom,
                    figures::kThumbnailBaseColour, LineMode::FilledBox,
                    figures::kThumbnailBaseColour);
  }
}

}  // namespace game
