// ShowQuizFold: the net folds into the cube where it lies, its squares
// filled in shades and the coloured one in its colour; the thing asked
// about and the one clicked are marked as they move, in one colour when
// they meet, in two when they do not. With reduced motion only the folded
// cube shows, for the same time.
#include <array>
#include <cmath>

#include "figures/texts.h"
#include "game/program.h"
#include "game/quiz_fold_frame.h"

namespace game {

namespace {

// 25 pictures of 11,000 event checks each, then the cube held: paced like
// the other pauses, about 0.8 s and 1.2 s at the pacer's 3 µs a check.
constexpr int kFrames = 25;
constexpr int kFramePause = 11000;
constexpr int kHold = 400000;
// Below the instructions and the quit button.
constexpr int kAreaTop = 50;
constexpr int kVerdictTop = 452;
// Lit, half-lit and dark squares; the edges of the squares.
constexpr std::array<int, 3> kShades = {15, 6, 8};
constexpr int kEdgeColour = 0;
constexpr int kAskedColour = 13;   // and the answer, when it is right
constexpr int kClickedColour = 5;  // a wrong answer
constexpr int kVerdictColour = 7;
constexpr float kPointRadius = 7;

void fill_dot(screen::Screen& screen, screen::PolygonPoint at, int colour) {
  std::array<screen::PolygonPoint, 12> ring{};
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const double angle = 2 * 3.14159265358979 * static_cast<double>(k) /
                         static_cast<double>(ring.size());
    ring[k] = {at.x + kPointRadius * static_cast<float>(std::cos(angle)),
               at.y + kPointRadius * static_cast<float>(std::sin(angle))};
  }
  screen.FillPolygon(ring, colour);
}

void thick_line(screen::Screen& screen, screen::PolygonPoint a,
                screen::PolygonPoint b, int colour) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      screen.DrawLine(a.x + dx, a.y + dy, b.x + dx, b.y + dy, colour,
                      screen::LineMode::Line, 0);
}

}  // namespace

void Program::ShowQuizFold(int clicked) {
  const QuizQuestions& q = *quiz.questions;
  const NetFolding& f = q.folding;
  int asked = q.face;
  int answer = q.face_answer;
  if (quiz.asked == QuizQuestion::Point) {
    asked = q.point;
    answer = q.point_answer;
  } else if (quiz.asked == QuizQuestion::Side) {
    asked = q.side;
    answer = q.side_answer;
  }
  const int clicked_colour = clicked == answer ? kAskedColour : kClickedColour;
  const screen::PageArea under =
      screen::save_area(screen.page(), 0, kAreaTop, screen::kPageWidth - 1,
                        screen::kPageHeight - 1);
  const figures::Text& verdict = clicked == answer ? figures::texts::kQuizRight
                                                   : figures::texts::kQuizWrong;

  const auto side_at = [&](int side, double fraction) {
    const OutlineSide& s = f.sides[side];
    const std::array<SquarePlace, 6> places = places_at(f, fraction);
    const auto end = [&](int corner) {
      return seen_at(f, point_on(places[s.square], f.squares[s.square],
                                 f.corners[corner]));
    };
    return std::array<screen::PolygonPoint, 2>{end(s.from), end(s.to)};
  };
  const auto draw = [&](double fraction, int checks) {
    screen.ServiceEvents();
    screen::restore_area(screen.page(), under);
    screen.DrawLine(0, kAreaTop, screen::kPageWidth - 1, kVerdictTop - 1, 0,
                    screen::LineMode::FilledBox, 0);
    for (const FoldedSquare& square : fold_frame(f, fraction)) {
      int colour = kShades[square.shade];
      if (square.square == f.base) colour = colour_of(C2);
      if (quiz.asked == QuizQuestion::Face && square.square == clicked)
        colour = clicked_colour;
      screen.FillPolygon(square.corners, colour);
      for (int k = 0; k < 4; ++k) {
        const screen::PolygonPoint a = square.corners[k];
        const screen::PolygonPoint b = square.corners[(k + 1) % 4];
        screen.DrawLine(a.x, a.y, b.x, b.y, kEdgeColour, screen::LineMode::Line,
                        0);
      }
    }
    // What was asked and clicked shows over the squares, hidden or not.
    if (quiz.asked == QuizQuestion::Point) {
      fill_dot(screen, corner_seen_at(f, clicked, fraction), clicked_colour);
      fill_dot(screen, corner_seen_at(f, asked, fraction), kAskedColour);
    } else if (quiz.asked == QuizQuestion::Side) {
      const auto c = side_at(clicked, fraction);
      thick_line(screen, c[0], c[1], clicked_colour);
      const auto a = side_at(asked, fraction);
      thick_line(screen, a[0], a[1], kAskedColour);
    }
    screen.DrawText(TextOf(verdict), 0, kVerdictTop, 1, 1, kVerdictColour);
    for (int check = 1; check < checks; ++check) screen.ServiceEvents();
  };
  if (options.motion == Motion::Reduced) {
    draw(1.0, kFrames * (kFramePause + 1) + kHold);
  } else {
    for (int frame = 0; frame < kFrames; ++frame)
      draw(static_cast<double>(frame) / (kFrames - 1),
           frame + 1 < kFrames ? kFramePause + 1 : kHold);
  }
  screen::restore_area(screen.page(), under);
}

}  // namespace game
