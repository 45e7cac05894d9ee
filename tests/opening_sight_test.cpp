// Sight lines through the opening cube: on the closed cube of every net the
// eye, seeing its top and two sides, misses exactly the corner farthest
// from it and the middles of the three edges that meet there; on the flat
// net it sees everything.
#include "game/opening_sight.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "game/cube_opening.h"
#include "game/folding/net_on_cube.h"

namespace {

using game::SpacePoint;

double distance(SpacePoint a, SpacePoint b) {
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

SpacePoint halfway(SpacePoint a, SpacePoint b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

struct Opened {
  folding::NetOnCube net;
  game::CubeOpening opening;
};

Opened open(int net) {
  folding::NetOnCube folded = folding::fold_net(net);
  std::array<int, 6> square_of_face{};
  for (int s = 0; s < 6; ++s) square_of_face[folded.squares[s].face] = s;
  game::CubeOpening opening(folded, square_of_face, {200, 75}, 100, 50);
  return {std::move(folded), opening};
}

class SightOfEveryNet : public testing::TestWithParam<int> {};

TEST_P(SightOfEveryNet, TheClosedCubeHidesItsFarCornerAndItsThreeEdges) {
  const auto [net, opening] = open(GetParam());
  const std::vector<game::OpeningFace> faces = opening.frame(0);
  // The cube's eight corners, from its faces' corners.
  std::vector<SpacePoint> corners;
  for (const game::OpeningFace& face : faces)
    for (const SpacePoint& p : face.corners) {
      bool known = false;
      for (const SpacePoint& q : corners)
        known = known || distance(p, q) < 1e-6;
      if (!known) corners.push_back(p);
    }
  ASSERT_EQ(corners.size(), 8U) << "net " << net.net;
  std::size_t far = 0;
  for (std::size_t i = 0; i < corners.size(); ++i)
    if (distance(corners[i], game::CubeOpening::kEye) >
        distance(corners[far], game::CubeOpening::kEye))
      far = i;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    EXPECT_EQ(game::seen_by_eye(faces, corners[i]), i != far)
        << "net " << net.net << ", corner " << i;
    for (std::size_t j = i + 1; j < corners.size(); ++j) {
      // An edge: corners one edge of 100 apart.
      if (std::abs(distance(corners[i], corners[j]) - 100) > 1e-6) continue;
      EXPECT_EQ(game::seen_by_eye(faces, halfway(corners[i], corners[j])),
                i != far && j != far)
          << "net " << net.net << ", edge " << i << "-" << j;
    }
  }
}

TEST_P(SightOfEveryNet, TheFlatNetHidesNothing) {
  const auto [net, opening] = open(GetParam());
  const std::vector<game::OpeningFace> faces =
      opening.frame(opening.frames() - 1);
  for (const game::OpeningFace& face : faces)
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_TRUE(game::seen_by_eye(faces, face.corners[k])) << net.net;
      EXPECT_TRUE(game::seen_by_eye(
          faces, halfway(face.corners[k], face.corners[(k + 1) % 4])))
          << net.net;
    }
}

INSTANTIATE_TEST_SUITE_P(QuizFold, SightOfEveryNet, testing::Range(1, 12));

}  // namespace
