// The geometry of the opening cube: hinges, turns and the perspective view.
#include "game/cube_opening.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

constexpr double kEyeX = CubeOpening::kEye.x;
constexpr double kEyeY = CubeOpening::kEye.y;
constexpr double kEyeHeight = CubeOpening::kEye.z;

// The light: from above the page, from its left and a little from its top.
constexpr double kLightX = -2, kLightY = -1, kLightZ = 3;
// How much of the light a face catches (the cosine of its angle) to be lit,
// or half lit.
constexpr double kLit = 0.7;
constexpr double kHalfLit = 0.4;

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

Shade shade_of(double catches) {
  if (catches >= kLit) return Shade::Lit;
  if (catches >= kHalfLit) return Shade::HalfLit;
  return Shade::Shadow;
}

// Opening gently: slow at the start and at the end of each face's turn.
double eased(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

}  // namespace

CubeOpening::CubeOpening(const folding::NetOnCube& net,
                         const std::array<int, 6>& square_of_face,
                         figures::PagePoint origin, int square, int top)
    : base_(net.base), top_(top) {
  for (int f = 0; f < 6; ++f) face_of_square_[square_of_face[f]] = f;
  for (int s = 0; s < 6; ++s) {
    const folding::Cell cell = net.squares[s].square;
    const double x = origin.x + square * cell.column;
    const double y = origin.y + square * cell.row;
    flat_[s] = {{{x, y, 0},
                 {x + square, y, 0},
                 {x + square, y + square, 0},
                 {x, y + square, 0}}};
    hangs_on_[s] = net.squares[s].hangs_on;
  }
  // The unfolding order backwards: every square after those hanging on it.
  for (int i = 1; i < 6; ++i) step_[net.unfolding_order[i]] = 6 - i;
  for (int s = 0; s < 6; ++s) {
    if (s == base_) continue;
    const folding::Cell a = net.squares[s].square;
    const folding::Cell b = net.squares[hangs_on_[s]].square;
    // Into the square, away from the square it hangs on.
    const int dx = a.column - b.column, dy = a.row - b.row;
    const Point3 at = flat_[s][hinge_corner(dx, dy)];
    // along = into × up, so that turning by a positive angle lifts the face.
    hinges_[s] = {at, {static_cast<double>(dy), static_cast<double>(-dx), 0}};
  }
}

double CubeOpening::folded(int square, int index) const {
  if (square == base_) return 0;
  const double t =
      (static_cast<double>(index) - turn_of(square) * kFramesPerFace) /
      kFramesPerFace;
  return std::numbers::pi / 2 * (1 - eased(t));
}

// On its square once it and every square it hangs on have turned.
bool CubeOpening::landed(int square, int index) const {
  for (int s = square; s != base_; s = hangs_on_[s])
    if (index < (turn_of(s) + 1) * kFramesPerFace) return false;
  return true;
}

figures::PageBox CubeOpening::square_box(int square) const {
  return {static_cast<int>(flat_[square][0].x),
          static_cast<int>(flat_[square][0].y),
          static_cast<int>(flat_[square][2].x),
          static_cast<int>(flat_[square][2].y)};
}

// The flat point of a square where the folds put it: the square's own hinge
// first, then each square it hangs on down to the base square.
CubeOpening::Point3 CubeOpening::placed(int square, Point3 p, int index) const {
  for (int s = square; s != base_; s = hangs_on_[s]) {
    const Hinge& h = hinges_[s];
    const double angle = folded(s, index);
    const double c = std::cos(angle), sine = std::sin(angle);
    const Point3 v = {p.x - h.at.x, p.y - h.at.y, p.z - h.at.z};
    const Point3& u = h.along;
    const double dot = u.x * v.x + u.y * v.y + u.z * v.z;
    const Point3 cross = {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z,
                          u.x * v.y - u.y * v.x};
    // Rodrigues: v turned about the unit axis u.
    p = {h.at.x + v.x * c + cross.x * sine + u.x * dot * (1 - c),
         h.at.y + v.y * c + cross.y * sine + u.y * dot * (1 - c),
         h.at.z + v.z * c + cross.z * sine + u.z * dot * (1 - c)};
  }
  return p;
}

SpacePoint CubeOpening::carried(int square, figures::PagePoint flat,
                                int index) const {
  return placed(square,
                {static_cast<double>(flat.x), static_cast<double>(flat.y), 0},
                index);
}

screen::PolygonPoint CubeOpening::seen_at(SpacePoint p) {
  const double scale = kEyeHeight / (kEyeHeight - p.z);
  return {static_cast<float>(kEyeX + (p.x - kEyeX) * scale),
          static_cast<float>(kEyeY + (p.y - kEyeY) * scale)};
}

std::vector<OpeningFace> CubeOpening::frame(int index) const {
  struct Seen {
    OpeningFace face;
    double distance;
  };
  std::vector<Seen> seen;
  for (int s = 0; s < 6; ++s) {
    Seen view{{face_of_square_[s], s, landed(s, index), Shade::Lit, {}, {}, {}},
              0};
    Point3 middle{0, 0, 0};
    std::array<Point3, 4> at{};
    std::vector<PolygonPoint> corners;
    for (int k = 0; k < 4; ++k) {
      const Point3 p = placed(s, flat_[s][k], index);
      at[k] = p;
      corners.push_back(seen_at(p));
      middle = {middle.x + p.x / 4, middle.y + p.y / 4, middle.z + p.z / 4};
    }
    view.face.corners = at;
    view.face.polygon = below(corners, top_);
    for (int k = 0; k < 4; ++k) {
      PolygonPoint a = corners[k], b = corners[(k + 1) % 4];
      if (a.y < top_ && b.y < top_) continue;
      if (a.y < top_) a = crossing(a, b, top_);
      if (b.y < top_) b = crossing(a, b, top_);
      view.face.sides.push_back({a, b});
    }
    const double dx = middle.x - kEyeX, dy = middle.y - kEyeY,
                 dz = middle.z - kEyeHeight;
    view.distance = dx * dx + dy * dy + dz * dz;
    // The normal of the side the eye sees, against the light.
    const Point3 u = {at[1].x - at[0].x, at[1].y - at[0].y, at[1].z - at[0].z};
    const Point3 v = {at[3].x - at[0].x, at[3].y - at[0].y, at[3].z - at[0].z};
    Point3 n = {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z,
                u.x * v.y - u.y * v.x};
    if (n.x * -dx + n.y * -dy + n.z * -dz < 0) n = {-n.x, -n.y, -n.z};
    const double light = std::hypot(kLightX, kLightY, kLightZ);
    const double length = std::hypot(n.x, n.y, n.z);
    view.face.shade = shade_of((n.x * kLightX + n.y * kLightY + n.z * kLightZ) /
                               (light * length));
    seen.push_back(view);
  }
  // Landed faces first, then the farthest from the eye. The faces turn
  // outside the closed part of the cube, one plate at a time, so this order
  // shows each point the face nearest the eye (tests/cube_opening_test.cpp
  // casts rays to check it).
  std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
    if (a.face.landed != b.face.landed) return a.face.landed;
    return a.distance > b.distance;
  });
  std::vector<OpeningFace> faces;
  for (const Seen& s : seen) faces.push_back(s.face);
  return faces;
}

}  // namespace game
