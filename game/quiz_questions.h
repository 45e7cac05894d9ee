// The folding quiz's three questions about a net, chosen from its folding:
// the corner labelled ア, the side イウ and the coloured square, each with
// the one thing that meets it (or faces it) on the cube.
#pragma once

#include <vector>

#include "game/quiz_folding.h"

namespace game {

struct QuizQuestions {
  NetFolding folding;
  // labels[k]: the corner labelled with the k-th katakana (ア, イ, ウ, ...):
  // the outline walked from ア, one way or the other.
  std::vector<int> labels;
  int point = 0;         // the corner asked about: ア
  int point_answer = 0;  // the one corner that meets it
  int side = 0;          // the side asked about: from イ to ウ
  int side_answer = 0;   // the side it meets
  int face = 0;          // the coloured square
  int face_answer = 0;   // the square opposite it
};

// Net 1..11. Of the walks where ア meets exactly one other corner, not on
// a square with it, and side イウ meets a side not touching it on the flat
// net, the one where what meets lies farthest apart on the net (the sum of
// the two distances, in squares across and down); the first such clockwise
// from the outline's top-left corner on a tie.
QuizQuestions quiz_questions(int net);

// The label index of a corner.
int label_of(const QuizQuestions& quiz, int corner);

}  // namespace game
