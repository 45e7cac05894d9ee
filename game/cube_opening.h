// The cube opening along the cuts into the flat net: each face turned about
// its hinge, the joined edge it was unfolded across, and seen in
// perspective from above the page.
//
// The bottom face lies on the net's base face; the other faces stand up from
// the page, folded into the cube, and open one after another in the order
// they unfold (each carrying the faces folded onto it) until all lie flat
// on their squares of the net's figure. Page coordinates, with z towards the
// viewer; what lies in the page (z = 0) is seen where it is drawn, so the
// open cube covers exactly the squares of the net.
#pragma once

#include <array>
#include <vector>

#include "figures/figure_types.h"
#include "game/cut_reading.h"
#include "screen/primitives.h"

namespace game {

struct OpeningFace {
  int face;  // in figures::kCubeFaces order
  // On the page, cut off where it would rise above the top of the area.
  std::vector<screen::PolygonPoint> polygon;
  // The face's four sides, cut off likewise.
  std::vector<std::array<screen::PolygonPoint, 2>> sides;
};

class CubeOpening {
 public:
  // The faces' squares and unfolding order from a flat reading, squares of
  // `square` pixels from the net figure's origin; nothing is seen above the
  // page row `top`.
  CubeOpening(const CutReading& reading, figures::PagePoint origin, int square,
              int top);

  static constexpr int kFramesPerFace = 12;
  // Every face but the bottom one, which lies on the page throughout.
  static constexpr int kTurningFaces = 5;

  // Frames 0 (the cube closed) to frames() - 1 (every face flat).
  int frames() const { return kTurningFaces * kFramesPerFace + 1; }

  // The faces of a frame, the farthest from the viewer first, so that each
  // face drawn hides what lies behind it.
  std::vector<OpeningFace> frame(int index) const;

 private:
  struct Point3 {
    double x, y, z;
  };
  struct Hinge {
    Point3 at;     // a point of the hinge line
    Point3 along;  // its direction, so that the face turns up (z > 0)
  };

  // Which of the turns opens a face, from 0: the bottom face comes first in
  // the unfolding order and never turns.
  int turn_of(int face) const { return step_[face] - 1; }
  // How far face f is folded up at a frame: 90° closed, 0 open.
  double folded(int face, int index) const;
  Point3 placed(int face, Point3 flat, int index) const;

  CutReading reading_;
  std::array<std::array<Point3, 4>, 6> flat_{};
  std::array<Hinge, 6> hinges_{};
  std::array<int, 6> step_{};  // when each face opens: its place in order
  double top_ = 0;
};

}  // namespace game
