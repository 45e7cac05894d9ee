// The geometry of the opening cube: hinges, turns and the perspective view.
#include "game/cube_opening.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "figures/cube_faces.h"

namespace game {

namespace {

// The eye: high above a point below and left of the page, so that what
// stands up from the page leans up and to the right as the receding edges
// of the cube figure do, a little more the nearer it is to the eye.
constexpr double kEyeX = -400;
constexpr double kEyeY = 900;
constexpr double kEyeHeight = 2000;

using screen::PolygonPoint;

// Where the segment from a to b crosses the row y (a and b on either side).
PolygonPoint crossing(PolygonPoint a, PolygonPoint b, double y) {
  const double t = (y - a.y) / (b.y - a.y);
  return {static_cast<float>(a.x + t * (b.x - a.x)), static_cast<float>(y)};
}

// The part of the polygon at or below the row `top` (one edge of a
// Sutherland-Hodgman clip).
std::vector<PolygonPoint> below(const std::vector<PolygonPoint>& polygon,
                                double top) {
  std::vector<PolygonPoint> out;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const PolygonPoint a = polygon[i];
    const PolygonPoint b = polygon[(i + 1) % polygon.size()];
    const bool a_in = a.y >= top, b_in = b.y >= top;
    if (a_in) out.push_back(a);
    if (a_in != b_in) out.push_back(crossing(a, b, top));
  }
  return out;
}

// The corner of a face's square (top left, top right, bottom right, bottom
// left) its hinge runs from: on the side towards the face it hangs on, which
// lies (dx, dy) squares the other way.
std::size_t hinge_corner(int dx, int dy) {
  if (dx > 0) return 0;  // the left side
  if (dx < 0) return 1;  // the right side
  if (dy > 0) return 0;  // the top side
  return 3;              // the bottom side
}

// Opening gently: slow at the start and at the end of each face's turn.
double eased(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

}  // namespace

CubeOpening::CubeOpening(const CutReading& reading, figures::PagePoint origin,
                         int square, int top)
    : reading_(reading), top_(top) {
  for (int f = 0; f < 6; ++f) {
    const double x = origin.x + square * reading.face_squares[f].column;
    const double y = origin.y + square * reading.face_squares[f].row;
    flat_[f] = {{{x, y, 0},
                 {x + square, y, 0},
                 {x + square, y + square, 0},
                 {x, y + square, 0}}};
  }
  for (int i = 0; i < 6; ++i) step_[reading.unfolding_order[i]] = i;
  for (int f = 0; f < 6; ++f) {
    if (f == figures::kBaseCubeFace) continue;
    const Square a = reading.face_squares[f];
    const Square b = reading.face_squares[reading.unfolded_from[f]];
    // Into the face, away from the face it hangs on.
    const int dx = a.column - b.column, dy = a.row - b.row;
    const Point3 at = flat_[f][hinge_corner(dx, dy)];
    // along = into × up, so that turning by a positive angle lifts the face.
    hinges_[f] = {at, {static_cast<double>(dy), static_cast<double>(-dx), 0}};
  }
}

double CubeOpening::folded(int face, int index) const {
  if (face == figures::kBaseCubeFace) return 0;
  const double t =
      (static_cast<double>(index) - turn_of(face) * kFramesPerFace) /
      kFramesPerFace;
  return std::numbers::pi / 2 * (1 - eased(t));
}

// The flat point of a face where the folds put it: the face's own hinge
// first, then each face it hangs on down to the bottom face.
CubeOpening::Point3 CubeOpening::placed(int face, Point3 p, int index) const {
  for (int f = face; f != figures::kBaseCubeFace;
       f = reading_.unfolded_from[f]) {
    const Hinge& h = hinges_[f];
    const double angle = folded(f, index);
    const double c = std::cos(angle), s = std::sin(angle);
    const Point3 v = {p.x - h.at.x, p.y - h.at.y, p.z - h.at.z};
    const Point3& u = h.along;
    const double dot = u.x * v.x + u.y * v.y + u.z * v.z;
    const Point3 cross = {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z,
                          u.x * v.y - u.y * v.x};
    // Rodrigues: v turned about the unit axis u.
    p = {h.at.x + v.x * c + cross.x * s + u.x * dot * (1 - c),
         h.at.y + v.y * c + cross.y * s + u.y * dot * (1 - c),
         h.at.z + v.z * c + cross.z * s + u.z * dot * (1 - c)};
  }
  return p;
}

std::vector<OpeningFace> CubeOpening::frame(int index) const {
  struct Seen {
    OpeningFace face;
    double distance;
  };
  std::vector<Seen> seen;
  for (int f = 0; f < 6; ++f) {
    Seen s{{f, {}, {}}, 0};
    Point3 middle{0, 0, 0};
    std::vector<PolygonPoint> corners;
    for (int k = 0; k < 4; ++k) {
      const Point3 p = placed(f, flat_[f][k], index);
      const double scale = kEyeHeight / (kEyeHeight - p.z);
      corners.push_back({static_cast<float>(kEyeX + (p.x - kEyeX) * scale),
                         static_cast<float>(kEyeY + (p.y - kEyeY) * scale)});
      middle = {middle.x + p.x / 4, middle.y + p.y / 4, middle.z + p.z / 4};
    }
    s.face.polygon = below(corners, top_);
    for (int k = 0; k < 4; ++k) {
      PolygonPoint a = corners[k], b = corners[(k + 1) % 4];
      if (a.y < top_ && b.y < top_) continue;
      if (a.y < top_) a = crossing(a, b, top_);
      if (b.y < top_) b = crossing(a, b, top_);
      s.face.sides.push_back({a, b});
    }
    const double dx = middle.x - kEyeX, dy = middle.y - kEyeY,
                 dz = middle.z - kEyeHeight;
    s.distance = dx * dx + dy * dy + dz * dz;
    seen.push_back(s);
  }
  std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
    return a.distance > b.distance;
  });
  std::vector<OpeningFace> faces;
  for (const Seen& s : seen) faces.push_back(s.face);
  return faces;
}

}  // namespace game
