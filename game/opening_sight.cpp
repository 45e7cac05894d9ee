// Sight lines from the eye through the faces of a frame.
#include "game/opening_sight.h"

namespace game {

namespace {

SpacePoint minus(SpacePoint a, SpacePoint b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(SpacePoint a, SpacePoint b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
SpacePoint cross(SpacePoint a, SpacePoint b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// How near the point a face must be crossed to count as in front of it, as
// a part of the sight line: points on the face itself are not hidden.
constexpr double kBeforePoint = 1e-6;
// The face's own sides belong to it: a line through a side is stopped.
constexpr double kOnSide = 1e-7;

bool hides(const OpeningFace& face, SpacePoint eye, SpacePoint point) {
  const SpacePoint origin = face.corners[0];
  const SpacePoint across = minus(face.corners[1], origin);
  const SpacePoint down = minus(face.corners[3], origin);
  const SpacePoint normal = cross(across, down);
  const SpacePoint sight = minus(point, eye);
  const double towards = dot(normal, sight);
  if (towards == 0) return false;  // the line runs along the face
  const double t = dot(normal, minus(origin, eye)) / towards;
  if (t <= 0 || t >= 1 - kBeforePoint) return false;
  const SpacePoint at = minus(
      {eye.x + t * sight.x, eye.y + t * sight.y, eye.z + t * sight.z}, origin);
  const double u = dot(at, across) / dot(across, across);
  const double v = dot(at, down) / dot(down, down);
  return u >= -kOnSide && u <= 1 + kOnSide && v >= -kOnSide && v <= 1 + kOnSide;
}

}  // namespace

bool seen_by_eye(const std::vector<OpeningFace>& faces, SpacePoint point) {
  for (const OpeningFace& face : faces)
    if (hides(face, CubeOpening::kEye, point)) return false;
  return true;
}

}  // namespace game
