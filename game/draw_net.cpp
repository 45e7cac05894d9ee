// DrawNet: the large figure of one net at the drawing origin, and its label.
// DrawNetFigure: the figure alone, for a page that places the label itself.
#include "figures/net_figures.h"
#include "game/program.h"

namespace game {

namespace {

// Walks the figure's strokes in table order, drawing each kind as a line or a fill in its own
// colour, and adds the label at the end. The strokes are offsets from X and Y, but the label has a
// page position of its own and does not follow the origin.
constexpr int kBackground = 0;
constexpr int kLabelColour = 11;

}  // namespace

// A net number outside 1..11 draws nothing; PickNet never hands one over.
void Program::DrawNet(int net) {
  if (net < 1 || net > static_cast<int>(figures::kNetFigures.size())) return;
  DrawNetFigure(net);
  const figures::NetFigure& figure = figures::kNetFigures[net - 1];
  screen.ServiceEvents();
  screen.DrawSymbol(figure.label, static_cast<float>(figure.at.x),
                    static_cast<float>(figure.at.y), 5, 8, kLabelColour);
}

void Program::DrawNetFigure(int net) {
  using screen::LineMode;
  const figures::NetFigure& figure = figures::kNetFigures[net - 1];
  const int outline_colour = colour_of(C1);
  const int fold_colour = colour_of(C1 - 1);
  for (const figures::NetStroke& stroke : figure.strokes) {
    screen.ServiceEvents();
    const float x1 = X + static_cast<float>(stroke.from.dx);
    const float y1 = Y + static_cast<float>(stroke.from.dy);
    const float x2 = X + static_cast<float>(stroke.to.dx);
    const float y2 = Y + static_cast<float>(stroke.to.dy);
    switch (stroke.kind) {
      case figures::StrokeKind::Outline:
      case figures::StrokeKind::BaseFold:
        screen.DrawLine(x1, y1, x2, y2, outline_colour, LineMode::Line, 0);
        break;
      case figures::StrokeKind::Paint:
        screen.PaintRegion(x1, y1, colour_of(C2), outline_colour);
        break;
      case figures::StrokeKind::ErasedFold:
        screen.DrawLine(x1, y1, x2, y2, kBackground, LineMode::Line, 0);
        break;
      case figures::StrokeKind::Fold:
        screen.DrawLine(x1, y1, x2, y2, fold_colour, LineMode::Line, 0);
        break;
    }
  }
}

}  // namespace game
