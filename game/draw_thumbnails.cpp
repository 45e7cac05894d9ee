// DrawThumbnails: the eleven small nets of the selection grid.
#include "figures/thumbnail_table.h"
#include "game/program.h"

namespace game {

namespace {

constexpr int kOutlineColour = 15;
constexpr int kBaseColour = 3;

}  // namespace

void Program::DrawThumbnails() {
  using screen::LineMode;
  for (const figures::Thumbnail& thumbnail : figures::kThumbnails) {
    for (const figures::PageBox& box : thumbnail.outlines) {
      screen.ServiceEvents();
      screen.DrawLine(box.left, box.top, box.right, box.bottom, kOutlineColour,
                      LineMode::Box, 0);
    }
    screen.ServiceEvents();
    const figures::PageBox& fill = thumbnail.base_fill;
    screen.DrawLine(fill.left, fill.top, fill.right, fill.bottom, kBaseColour,
                    LineMode::FilledBox, kBaseColour);
  }
}

}  // namespace game
