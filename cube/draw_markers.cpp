// DrawMarkers: the twelve edge markers over the cube, then the OK button.
#include "app/program.h"
#include "app/texts.h"
#include "cube/markers.h"

namespace app {

void Program::DrawMarkers() {
  for (const cube::Marker& marker : cube::kMarkers) {
    screen.ServiceEvents();
    screen.DrawCircle(marker.x, marker.y, cube::kMarkerRadius,
                      cube::kMarkerColour);
  }
  screen.ServiceEvents();
  const cube::Button& ok = cube::kOkButton;
  screen.DrawLine(ok.box.left, ok.box.top, ok.box.right, ok.box.bottom,
                  ok.box_colour, screen::LineMode::FilledBox, ok.box_colour);
  screen.ServiceEvents();
  screen.DrawSymbol(texts::kOk, ok.text.x, ok.text.y, ok.text.h_factor,
                    ok.text.v_factor, ok.text.colour);
}

}  // namespace app
