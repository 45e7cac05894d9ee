// DrawMarkers: the twelve edge markers over the cube, then the OK button.
#include "figures/markers.h"
#include "figures/texts.h"
#include "game/program.h"

namespace game {

void Program::DrawMarkers() {
  for (const figures::Marker& marker : figures::kMarkers) {
    screen.ServiceEvents();
    screen.DrawCircle(marker.x, marker.y, figures::kMarkerRadius,
                      figures::kMarkerColour);
  }
  screen.ServiceEvents();
  const figures::Button& ok = figures::kOkButton;
  screen.DrawLine(ok.box.left, ok.box.top, ok.box.right, ok.box.bottom,
                  ok.box_colour, screen::LineMode::FilledBox, ok.box_colour);
  screen.ServiceEvents();
  // A longer OK (another language's) is drawn narrower, to stay on the button.
  const std::string_view text = TextOf(figures::texts::kOk);
  screen.DrawText(text, ok.text.x, ok.text.y,
                  FitFactor(text, figures::texts::kOk, ok.text.h_factor),
                  ok.text.v_factor, ok.text.colour);
}

}  // namespace game
