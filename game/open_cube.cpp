// OpenCube: after a right answer, the cube opens along the cuts into the
// net drawn beside it, face by face, in about two seconds; with reduced
// motion, three still steps over the same time.
#include <array>
#include <cstdint>
#include <optional>

#include "figures/net_figures.h"
#include "game/cube_opening.h"
#include "game/cut_reading.h"
#include "game/folding/net_on_cube.h"
#include "game/opening_frame.h"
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
  const CutSet cuts = cuts_of(B);
  const int net = static_cast<int>(II);
  if (read_cuts(cuts, net).verdict != CutVerdict::RightNet) return;
  const folding::NetOnCube folded = folding::fold_net(net);
  const std::optional<std::array<int, 6>> squares =
      folding::squares_of_faces(folded, cuts);
  if (!squares) return;
  // The clock stands still while the cube opens: the rating is for the
  // solving, not for the watching.
  const std::int32_t clock_before = screen.ClockSeconds();
  // On the squares DrawNet drew the net's figure on.
  const CubeOpening opening(folded, *squares, figures::kNetOrigin,
                            figures::kNetSquare, kAreaTop);
  const OpeningPages pages =
      keep_opening_pages(screen.page(), opening, kAreaTop);
  const auto draw = [&](int frame, int checks) {
    screen.ServiceEvents();
    draw_opening_frame(screen.page(), pages, opening.frame(frame),
                       colour_of(C1));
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
  screen::restore_area(screen.page(), pages.net);
  STIM += static_cast<float>(screen.ClockSeconds() - clock_before);
}

}  // namespace game
