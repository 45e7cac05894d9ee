// The cube opening along the cuts into the flat net: each face turned about
// its hinge, the fold it is unfolded across, and seen in perspective from
// above the page.
//
// Where each face lands, and across which fold it hangs on which, comes
// from the folding model (game/folding/net_on_cube.h). The bottom face lies
// on the net's base square; the other faces stand up from the page, folded
// into the cube, and open one after another, the outermost first: a face
// opens before the face it hangs on, so that what turns is always a flat
// plate (a face, with those already opened on it) swinging outside the
// closed part of the cube, never through it; until all lie flat on their
// squares of the net's figure. Page coordinates, with z towards the viewer;
// what lies in the page (z = 0) is seen where it is drawn, so the open cube
// covers exactly the squares of the net.
#pragma once

#include <array>
#include <vector>

#include "figures/figure_types.h"
#include "game/folding/net_on_cube.h"
#include "screen/primitives.h"

namespace game {

// How much light the side of a face the viewer sees catches, from above
// the page's top left.
enum class Shade { Shadow, HalfLit, Lit };

// A point in the space above the page: page coordinates, z towards the
// viewer.
struct SpacePoint {
  double x, y, z;
};

struct OpeningFace {
  int face;    // in figures::kCubeFaces order
  int square;  // its square of the net, index into the net's squares
  // Lying flat on its square: the net's own drawing of it shows.
  bool landed;
  Shade shade;
  // On the page, cut off where it would rise above the top of the area.
  std::vector<screen::PolygonPoint> polygon;
  // The face's four sides, cut off likewise.
  std::vector<std::array<screen::PolygonPoint, 2>> sides;
  // Its corners in space, round the face.
  std::array<SpacePoint, 4> corners;
};

class CubeOpening {
 public:
  // `net` folded, each face (in figures::kCubeFaces order) on the square
  // `square_of_face` names, squares of `square` pixels from the net
  // figure's origin; nothing is seen above the page row `top`.
  CubeOpening(const folding::NetOnCube& net,
              const std::array<int, 6>& square_of_face,
              figures::PagePoint origin, int square, int top);

  // The eye: high above a point below and left of the page, so that what
  // stands up from the page leans up and to the right as the receding edges
  // of the cube figure do, a little more the nearer it is to the eye.
  static constexpr SpacePoint kEye = {-400, 900, 2000};

  static constexpr int kFramesPerFace = 12;
  // Every face but the bottom one, which lies on the page throughout.
  static constexpr int kTurningFaces = 5;

  // Frames 0 (the cube closed) to frames() - 1 (every face flat).
  int frames() const { return kTurningFaces * kFramesPerFace + 1; }

  // The faces of a frame: those landed first, then the others, the
  // farthest from the viewer first, so that each face drawn hides what lies
  // behind it.
  std::vector<OpeningFace> frame(int index) const;

  // The page box of a square, its border lines included.
  figures::PageBox square_box(int square) const;

  // Where a point of the page, on a square of the net, lies at a frame, as
  // the folds carry it.
  SpacePoint carried(int square, figures::PagePoint flat, int index) const;

  // Where the eye sees a point in space on the page.
  static screen::PolygonPoint seen_at(SpacePoint p);

 private:
  using Point3 = SpacePoint;
  struct Hinge {
    Point3 at;     // a point of the hinge line
    Point3 along;  // its direction, so that the face turns up (z > 0)
  };

  // Which of the turns opens a square, from 0; the base square never turns.
  int turn_of(int square) const { return step_[square] - 1; }
  // How far a square is folded up at a frame: 90° closed, 0 open.
  double folded(int square, int index) const;
  bool landed(int square, int index) const;
  Point3 placed(int square, Point3 flat, int index) const;

  std::array<int, 6> face_of_square_{};
  std::array<int, 6> hangs_on_{};
  int base_ = 0;
  std::array<std::array<Point3, 4>, 6> flat_{};
  std::array<Hinge, 6> hinges_{};
  std::array<int, 6> step_{};  // when each square opens, from 1
  double top_ = 0;
};

}  // namespace game
