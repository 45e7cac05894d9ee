// The folding quiz's questions and answers against a cube rolled over the
// squares of each net: the corners of the square under the cube are the
// cube corners that touch the page, so rolling it over the whole net tells
// which net corners meet, which outline sides meet and which square lies
// opposite the coloured one.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "game/cube_opening.h"
#include "game/folding/net_on_cube.h"
#include "game/quiz_questions.h"

namespace {

using game::GridPoint;

using Position = std::array<int, 3>;  // x with columns, y with rows, z up

// The cube's corners by name (0..7), where each stands now, relative to the
// square it sits on.
struct RolledCube {
  std::array<Position, 8> at;
};

RolledCube rolled(RolledCube cube, int columns, int rows) {
  for (Position& p : cube.at) {
    const auto [x, y, z] = p;
    if (columns == 1) p = {z, y, 1 - x};
    if (columns == -1) p = {1 - z, y, x};
    if (rows == 1) p = {x, z, 1 - y};
    if (rows == -1) p = {x, 1 - z, y};
  }
  return cube;
}

struct Rolling {
  // The cube corner touching each grid point of the net.
  std::map<std::pair<int, int>, int> corner_at;
  // The four cube corners under each square.
  std::map<std::pair<int, int>, std::set<int>> under;
};

Rolling roll_over(int net) {
  const game::NetSquares& squares = game::net_squares(net);
  std::set<std::pair<int, int>> cells;
  for (const game::Square& s : squares.squares) cells.insert({s.column, s.row});
  Rolling rolling;
  RolledCube start;
  for (int i = 0; i < 8; ++i) start.at[i] = {i & 1, (i >> 1) & 1, (i >> 2) & 1};
  std::vector<std::pair<std::pair<int, int>, RolledCube>> to_visit = {
      {{squares.base.column, squares.base.row}, start}};
  while (!to_visit.empty()) {
    const auto [cell, cube] = to_visit.back();
    to_visit.pop_back();
    if (rolling.under.contains(cell)) continue;
    std::set<int>& below = rolling.under[cell];
    for (int i = 0; i < 8; ++i) {
      const auto [x, y, z] = cube.at[i];
      if (z != 0) continue;
      below.insert(i);
      const std::pair<int, int> grid = {cell.first + x, cell.second + y};
      const auto [place, fresh] = rolling.corner_at.emplace(grid, i);
      EXPECT_EQ(place->second, i)
          << "net " << net << ": a corner touched twice";
    }
    for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0},
                                 std::pair{0, 1}, std::pair{0, -1}}) {
      const std::pair<int, int> next = {cell.first + dc, cell.second + dr};
      if (cells.contains(next) && !rolling.under.contains(next))
        to_visit.push_back({next, rolled(cube, dc, dr)});
    }
  }
  return rolling;
}

std::pair<int, int> key(GridPoint p) { return {p.column, p.row}; }

bool on_one_square(const game::NetFolding& f, GridPoint a, GridPoint b) {
  for (const game::Square& s : f.squares) {
    const auto holds = [&](GridPoint p) {
      return p.column >= s.column && p.column <= s.column + 1 &&
             p.row >= s.row && p.row <= s.row + 1;
    };
    if (holds(a) && holds(b)) return true;
  }
  return false;
}

std::set<int> side_corners(const Rolling& r, const game::NetFolding& f,
                           int side) {
  return {r.corner_at.at(key(f.corners[f.sides[side].from])),
          r.corner_at.at(key(f.corners[f.sides[side].to]))};
}

// The cube corner the rolled cube touches at the net corner.
int rolling_corner(int net, const game::NetFolding& f, std::size_t corner) {
  return roll_over(net).corner_at.at(key(f.corners[corner]));
}

class QuizOfEveryNet : public testing::TestWithParam<int> {};

TEST_P(QuizOfEveryNet, TheCornerAskedMeetsItsOneAnswerFarOnTheNet) {
  const int net = GetParam();
  const game::QuizQuestions quiz = game::quiz_questions(net);
  const game::NetFolding& f = quiz.folding;
  const Rolling rolling = roll_over(net);
  ASSERT_EQ(f.corners.size(), 14U);
  ASSERT_EQ(rolling.corner_at.size(), 14U);
  ASSERT_EQ(quiz.labels.size(), 14U) << "net " << net << " has no questions";
  EXPECT_EQ(std::set<int>(quiz.labels.begin(), quiz.labels.end()).size(), 14U);
  EXPECT_EQ(quiz.labels[0], quiz.point);

  const int asked = rolling.corner_at.at(key(f.corners[quiz.point]));
  std::vector<int> meeting;
  for (std::size_t i = 0; i < f.corners.size(); ++i)
    if (static_cast<int>(i) != quiz.point &&
        rolling.corner_at.at(key(f.corners[i])) == asked)
      meeting.push_back(static_cast<int>(i));
  ASSERT_EQ(meeting.size(), 1U) << "net " << net << ": not one answer";
  EXPECT_EQ(quiz.point_answer, meeting[0]) << "net " << net;
  EXPECT_FALSE(
      on_one_square(f, f.corners[quiz.point], f.corners[quiz.point_answer]))
      << "net " << net << ": the answer is a neighbour on the net";
}

TEST_P(QuizOfEveryNet, TheSideAskedMeetsItsOneAnswerNotTouchingIt) {
  const int net = GetParam();
  const game::QuizQuestions quiz = game::quiz_questions(net);
  const game::NetFolding& f = quiz.folding;
  const Rolling rolling = roll_over(net);
  ASSERT_EQ(quiz.labels.size(), 14U);
  // イウ: the side between the second and third labels.
  const game::OutlineSide& side = f.sides[quiz.side];
  EXPECT_EQ(std::set<int>({side.from, side.to}),
            std::set<int>({quiz.labels[1], quiz.labels[2]}));
  const std::set<int> ends = side_corners(rolling, f, quiz.side);
  std::vector<int> meeting;
  for (std::size_t i = 0; i < f.sides.size(); ++i)
    if (static_cast<int>(i) != quiz.side &&
        side_corners(rolling, f, static_cast<int>(i)) == ends)
      meeting.push_back(static_cast<int>(i));
  ASSERT_EQ(meeting.size(), 1U) << "net " << net;
  EXPECT_EQ(quiz.side_answer, meeting[0]) << "net " << net;
  const game::OutlineSide& answer = f.sides[quiz.side_answer];
  for (const int a : {side.from, side.to})
    for (const int b : {answer.from, answer.to})
      EXPECT_FALSE(f.corners[a] == f.corners[b])
          << "net " << net << ": the sides touch on the net";
}

TEST_P(QuizOfEveryNet, TheColouredSquareFacesItsAnswer) {
  const int net = GetParam();
  const game::QuizQuestions quiz = game::quiz_questions(net);
  const game::NetFolding& f = quiz.folding;
  const Rolling rolling = roll_over(net);
  const game::Square base = game::net_squares(net).base;
  EXPECT_EQ(f.squares[quiz.face], base);
  const std::set<int>& below_base = rolling.under.at({base.column, base.row});
  for (int i = 0; i < 6; ++i) {
    const std::set<int>& below =
        rolling.under.at({f.squares[i].column, f.squares[i].row});
    std::set<int> shared;
    for (const int c : below)
      if (below_base.contains(c)) shared.insert(c);
    EXPECT_EQ(i == quiz.face_answer, shared.empty())
        << "net " << net << ", square " << i;
    // A wrong square's opposite too.
    for (int j = 0; j < 6; ++j) {
      const std::set<int>& other =
          rolling.under.at({f.squares[j].column, f.squares[j].row});
      bool apart = true;
      for (const int c : other) apart = apart && !below.contains(c);
      EXPECT_EQ(game::opposite_of(f, i) == j, apart)
          << "net " << net << ", squares " << i << " and " << j;
    }
  }
}

// Whatever corner is clicked, the fold shows it where the cube corner it
// touches is drawn on the closed cube: together with the corners that meet
// it, apart from all others; and on the flat net where the net shows it.
TEST_P(QuizOfEveryNet, AFoldShowsEachCornerWhereItLands) {
  const int net = GetParam();
  const game::NetFolding f = game::fold_net(net);
  const folding::NetOnCube cube = folding::fold_net(net);
  std::array<int, 6> square_of_face{};
  for (int s = 0; s < 6; ++s) square_of_face[cube.squares[s].face] = s;
  const game::CubeOpening opening(cube, square_of_face, {200, 75}, 100, 50);
  const auto seen = [&](std::size_t corner, int frame) {
    const GridPoint p = f.corners[corner];
    return game::CubeOpening::seen_at(
        opening.carried(f.sides[corner].square,
                        {200 + 100 * p.column, 75 + 100 * p.row}, frame));
  };
  const int flat = opening.frames() - 1;
  for (std::size_t a = 0; a < f.corners.size(); ++a) {
    const screen::PolygonPoint pa = seen(a, 0);
    for (std::size_t b = 0; b < f.corners.size(); ++b) {
      const screen::PolygonPoint pb = seen(b, 0);
      const bool together =
          std::abs(pa.x - pb.x) < 0.5F && std::abs(pa.y - pb.y) < 0.5F;
      EXPECT_EQ(together,
                rolling_corner(net, f, a) == rolling_corner(net, f, b))
          << "net " << net << ", corners " << a << " and " << b;
    }
    const screen::PolygonPoint at = seen(a, flat);
    EXPECT_NEAR(at.x, 200 + 100 * f.corners[a].column, 0.01) << "net " << net;
    EXPECT_NEAR(at.y, 75 + 100 * f.corners[a].row, 0.01) << "net " << net;
  }
}

INSTANTIATE_TEST_SUITE_P(Quiz, QuizOfEveryNet, testing::Range(1, 12));

}  // namespace
