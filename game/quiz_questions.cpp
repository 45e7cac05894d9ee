// The quiz's questions: the first labelling whose asked corner and side
// meet something far from them on the flat net.
#include "game/quiz_questions.h"

#include <algorithm>
#include <cstdlib>

namespace game {

namespace {

// Two corners of one square: neighbours on the flat net.
bool on_one_square(const NetFolding& f, GridPoint a, GridPoint b) {
  const auto holds = [](const Square& s, GridPoint p) {
    return p.column - s.column >= 0 && p.column - s.column <= 1 &&
           p.row - s.row >= 0 && p.row - s.row <= 1;
  };
  // Iterator algorithms: the browser build's library has no ranges ones.
  return std::any_of(f.squares.begin(), f.squares.end(), [&](const Square& s) {
    return holds(s, a) && holds(s, b);
  });
}

int apart(GridPoint a, GridPoint b) {
  return std::abs(a.column - b.column) + std::abs(a.row - b.row);
}

// The side between two corners next to each other on the outline.
int side_between(const NetFolding& f, int a, int b) {
  for (std::size_t i = 0; i < f.sides.size(); ++i) {
    const OutlineSide& s = f.sides[i];
    if ((s.from == a && s.to == b) || (s.from == b && s.to == a))
      return static_cast<int>(i);
  }
  return -1;
}

bool sides_touch(const NetFolding& f, int p, int q) {
  const OutlineSide &a = f.sides[p], &b = f.sides[q];
  const GridPoint ends[] = {f.corners[a.from], f.corners[a.to]};
  for (const GridPoint e : ends)
    if (e == f.corners[b.from] || e == f.corners[b.to]) return true;
  return false;
}

}  // namespace

QuizQuestions quiz_questions(int net) {
  QuizQuestions quiz;
  quiz.folding = fold_net(net);
  const NetFolding& f = quiz.folding;
  const int n = static_cast<int>(f.corners.size());
  quiz.face = f.base;
  quiz.face_answer = f.opposite;
  int best = -1;
  for (const int step : {1, -1}) {
    for (int start = 0; start < n; ++start) {
      std::vector<int> labels;
      for (int k = 0; k < n; ++k)
        labels.push_back(((start + step * k) % n + n) % n);
      const std::vector<int> meeting = corners_meeting(f, labels[0]);
      if (meeting.size() != 1 ||
          on_one_square(f, f.corners[labels[0]], f.corners[meeting[0]]))
        continue;
      const int side = side_between(f, labels[1], labels[2]);
      const int partner = f.sides[side].partner;
      if (partner < 0 || sides_touch(f, side, partner)) continue;
      const OutlineSide &a = f.sides[side], &b = f.sides[partner];
      const int score = apart(f.corners[labels[0]], f.corners[meeting[0]]) +
                        std::min(apart(f.corners[a.from], f.corners[b.to]),
                                 apart(f.corners[a.to], f.corners[b.from]));
      if (score <= best) continue;
      best = score;
      quiz.labels = labels;
      quiz.point = labels[0];
      quiz.point_answer = meeting[0];
      quiz.side = side;
      quiz.side_answer = partner;
    }
  }
  return quiz;  // without labels when none fits: the test over every net
}

int label_of(const QuizQuestions& quiz, int corner) {
  const auto at = std::find(quiz.labels.begin(), quiz.labels.end(), corner);
  return static_cast<int>(at - quiz.labels.begin());
}

}  // namespace game
