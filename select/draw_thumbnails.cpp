// DrawThumbnails: the eleven small nets of the selection grid.
#include "app/program.h"
#include "select/thumbnail_table.h"

namespace app {

namespace {

constexpr int kOutlineColour = 15;
constexpr int kBaseColour = 3;

}  // namespace

void Program::DrawThumbnails() {
  using screen::LineMode;
  for (const selection::Thumbnail& thumbnail : selection::kThumbnails) {
    for (const selection::PageBox& box : thumbnail.outlines) {
      // Events are serviced before every single line, not once per net, so input is not left
      // waiting while the whole grid is drawn.
      screen.ServiceEvents();
      screen.DrawLine(box.left, box.top, box.right, box.bottom, kOutlineColour,
                      LineMode::Box, 0);
    }
    screen.ServiceEvents();
    // The fill comes after all the outlines of its net, so where they share pixels the base colour
    // is what stays.
    const selection::PageBox& fill = thumbnail.base_fill;
    screen.DrawLine(fill.left, fill.top, fill.right, fill.bottom, kBaseColour,
                    LineMode::FilledBox, kBaseColour);
  }
}

}  // namespace app
