// OpenCube: after a right answer, the cube opens along the cuts into the
// net drawn beside it, face by face, in about two seconds; with reduced
// motion, three still steps over the same time.
#include <array>
#include <cstdint>

#include "figures/cube_faces.h"
#include "figures/net_figures.h"
#include "game/cube_opening.h"
#include "game/cut_reading.h"
#include "game/program.h"

namespace game {

namespace {

// Each frame stands for this many event checks, paced like the other
// pauses: 61 frames of 11,000 checks, 2 s at the pacer's 3 µs a check.
constexpr int kFramePause = 11000;
// The opening is seen below the instruction lines and the quit button.
constexpr int kAreaTop = 50;

}  // namespace

void Program::OpenCube() {
  const CutReading reading = read_cuts(cuts_of(B), static_cast<int>(II));
  if (reading.verdict != CutVerdict::RightNet) return;
  // The clock stands still while the cube opens: the rating is for the
  // solving, not for the watching.
  const std::int32_t clock_before = screen.ClockSeconds();
  // On the squares DrawNet drew the net's figure on.
  const CubeOpening opening(reading, figures::kNetOrigin, figures::kNetSquare,
                            kAreaTop);
  const screen::PageArea under =
      screen::save_area(screen.page(), 0, kAreaTop, screen::kPageWidth - 1,
                        screen::kPageHeight - 1);
  const auto draw = [&](int frame, int checks) {
    screen.ServiceEvents();
    screen::restore_area(screen.page(), under);
    for (const OpeningFace& face : opening.frame(frame)) {
      const bool base = face.face == figures::kBaseCubeFace;
      screen.FillPolygon(face.polygon, base ? colour_of(C2) : 0);
      for (const auto& [a, b] : face.sides)
        screen.DrawLine(a.x, a.y, b.x, b.y, colour_of(C1),
                        screen::LineMode::Line, 0);
    }
    for (int check = 1; check < checks; ++check) screen.ServiceEvents();
  };
  if (options.motion == Motion::Reduced) {
    // The closed cube, half open and open, each held a third of the time.
    const int last = opening.frames() - 1;
    const std::array<int, 3> stills = {0, last / 2, last};
    const int whole = opening.frames() * (kFramePause + 1);
    const int steps = static_cast<int>(stills.size());
    for (int i = 0; i < steps; ++i)
      draw(stills[i], whole / steps + (i < whole % steps ? 1 : 0));
  } else {
    for (int frame = 0; frame < opening.frames(); ++frame)
      draw(frame, kFramePause + 1);
  }
  // The last frame lies on the net's squares; what stays is the net itself.
  screen::restore_area(screen.page(), under);
  STIM += static_cast<float>(screen.ClockSeconds() - clock_before);
}

}  // namespace game
