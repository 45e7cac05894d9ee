// The selection screen: grid lines, cell labels and prompt, then thumbnails.
#include "figures/selection_grid.h"
#include "figures/texts.h"
#include "game/program.h"

namespace game {

// Paints the screen from the tables in figures, so the grid and label positions change there,
// while the places of the two prompt lines are set here. ServiceEvents runs before each grid pass,
// label and prompt line and before the thumbnails, so that events are served between the drawing
// steps.
void Program::DrawSelectionScreen() {
  using screen::LineMode;
  const figures::GridLines& g = figures::kSelectionGrid;
  // Each pass draws one horizontal and one vertical line, so both directions get g.rounds lines.
  for (I = 0; I <= g.rounds - 1; I += 1) {
    screen.ServiceEvents();
    screen.DrawLine(g.left, g.top + g.row_step * I, g.right,
                    g.top + g.row_step * I, g.colour, LineMode::Line, 0);
    screen.DrawLine(g.left + g.column_step * I, g.top,
                    g.left + g.column_step * I, g.bottom, g.colour,
                    LineMode::Line, 0);
  }
  for (const figures::CellLabel& label : figures::kCellLabels) {
    screen.ServiceEvents();
    screen.DrawSymbol(label.text, label.x, label.y, 1, 2, g.colour);
  }
  screen.ServiceEvents();
  screen.DrawText(TextOf(figures::texts::kPromptLine1), 490, 310, 1, 1,
                  figures::kPromptColour);
  screen.ServiceEvents();
  screen.DrawText(TextOf(figures::texts::kPromptLine2), 510, 340, 1, 1,
                  figures::kPromptColour);
  screen.ServiceEvents();
  DrawThumbnails();
}

}  // namespace game
