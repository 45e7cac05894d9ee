// The quiz's fold seen in an oblique view, its squares sorted by depth.
#include "game/quiz_fold_frame.h"

#include <algorithm>
#include <cmath>

#include "figures/net_figures.h"
#include "figures/quiz_layout.h"

namespace game {

namespace {

// A unit of height is seen this many pixels left and down.
constexpr double kRiseLeft = 35;
// Together with kRiseLeft this fixes the direction of view below: a step along it moves a point 35
// px right and 30 px up on the page, and its one unit of height moves it back by the same amounts.
constexpr double kRiseDown = 30;
// Towards the viewer: the points one pixel shows lie along it.
constexpr Vector3 kTowardsViewer = {kRiseLeft / figures::kNetSquare,
                                    -kRiseDown / figures::kNetSquare, 1};

double dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

// `point` is counted in squares from the base square's grid position. At height 0 it falls exactly
// on the drawn net; at height 1 it appears 35 px further left and 30 px lower.
screen::PolygonPoint seen_at(const NetFolding& folding, Vector3 point) {
  const Square base = folding.squares[folding.base];
  const double unit = figures::kNetSquare;
  const double x = figures::kQuizNetOrigin.x + (base.column + point.x) * unit -
                   kRiseLeft * point.z;
  const double y = figures::kQuizNetOrigin.y + (base.row + point.y) * unit +
                   kRiseDown * point.z;
  return {static_cast<float>(x), static_cast<float>(y)};
}

std::vector<FoldedSquare> fold_frame(const NetFolding& folding,
                                     double fraction) {
  const std::array<SquarePlace, 6> places = places_at(folding, fraction);
  struct Placed {
    FoldedSquare square;
    double depth;
  };
  std::vector<Placed> placed;
  const double view_length = std::sqrt(dot(kTowardsViewer, kTowardsViewer));
  for (int i = 0; i < 6; ++i) {
    const Square s = folding.squares[i];
    const SquarePlace& p = places[i];
    // Clockwise from the top left, as page rows grow downwards; fill_polygon needs the corners in
    // order round the square.
    const std::array<GridPoint, 4> grid = {
        GridPoint{s.column, s.row}, GridPoint{s.column + 1, s.row},
        GridPoint{s.column + 1, s.row + 1}, GridPoint{s.column, s.row + 1}};
    Placed out{.square = {.square = i, .corners = {}, .shade = 0}, .depth = 0};
    for (int k = 0; k < 4; ++k) {
      const Vector3 at = point_on(p, s, grid[k]);
      out.square.corners[k] = seen_at(folding, at);
      // The mean of the four corners along the view direction, larger when nearer. It is not
      // scaled to a true length because only the order matters.
      out.depth += dot(at, kTowardsViewer) / 4;
    }
    const Vector3 normal = {
        p.along_column.y * p.along_row.z - p.along_column.z * p.along_row.y,
        p.along_column.z * p.along_row.x - p.along_column.x * p.along_row.z,
        p.along_column.x * p.along_row.y - p.along_column.y * p.along_row.x};
    // For perpendicular unit directions this is the cosine of the angle between the square's
    // normal and the view. The absolute value shades both sides of a square alike.
    const double facing = std::abs(dot(normal, kTowardsViewer)) / view_length;
    // Within about 32 degrees of the view a square is lit, up to about 73 degrees half lit, and
    // beyond that dark.
    out.square.shade = facing > 0.85 ? 0 : facing > 0.3 ? 1 : 2;
    placed.push_back(out);
  }
  // Nearer squares come later and so paint over farther ones; squares of equal depth keep their
  // index order.
  std::stable_sort(
      placed.begin(), placed.end(),
      [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
  std::vector<FoldedSquare> frame;
  for (const Placed& p : placed) frame.push_back(p.square);
  return frame;
}

screen::PolygonPoint corner_seen_at(const NetFolding& folding, int corner,
                                    double fraction) {
  // Places the corner through the square that owns this side, so it agrees with fold_frame at the
  // same fraction. This needs sides[i] to start at corners[i].
  const OutlineSide& side = folding.sides[corner];  // runs from the corner
  const std::array<SquarePlace, 6> places = places_at(folding, fraction);
  return seen_at(folding,
                 point_on(places[side.square], folding.squares[side.square],
                          folding.corners[corner]));
}

}  // namespace game
