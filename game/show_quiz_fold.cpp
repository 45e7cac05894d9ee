// ShowQuizFold: the net folds up into the cube where it lies, as the aids'
// opening played from the flat net to the closed cube, the clicked square
// in its colour; the thing asked about and the one clicked are marked as
// they move, in one colour when they meet, in two when they do not. A mark
// the cube hides is drawn thin, a ring or a dashed line, over the faces, so
// that the child still sees where it went but reads it as behind. With reduced
// motion only the folded cube shows, for the same time.
#include <array>
#include <cmath>

#include "figures/net_figures.h"
#include "figures/quiz_layout.h"
#include "figures/texts.h"
#include "game/cube_opening.h"
#include "game/folding/net_on_cube.h"
#include "game/opening_frame.h"
#include "game/opening_sight.h"
#include "game/program.h"

namespace game {

namespace {

// The fold over 24 pauses of 11,000 event checks, then the cube held: paced
// like the other pauses, about 0.8 s and 1.2 s at the pacer's 3 µs a check.
constexpr int kFoldChecks = 24 * 11001;
constexpr int kHold = 400000;
// Below the instructions and the quit button.
constexpr int kAreaTop = 50;
constexpr int kVerdictTop = 452;
constexpr int kAskedColour = 13;   // and the answer, when it is right
constexpr int kClickedColour = 5;  // a wrong answer
constexpr int kVerdictColour = 7;
constexpr float kPointRadius = 7;
// An edge is looked at in this many pieces, each seen or hidden.
constexpr int kEdgePieces = 24;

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

// Each square's face, as CubeOpening wants them.
std::array<int, 6> squares_of_faces(const folding::NetOnCube& net) {
  std::array<int, 6> square_of_face{};
  for (int s = 0; s < 6; ++s) square_of_face[net.squares[s].face] = s;
  return square_of_face;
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
  screen::Page& page = screen.page();
  const screen::PageArea under = screen::save_area(
      page, 0, kAreaTop, screen::kPageWidth - 1, screen::kPageHeight - 1);
  const figures::Text& verdict = clicked == answer ? figures::texts::kQuizRight
                                                   : figures::texts::kQuizWrong;

  const folding::NetOnCube net = folding::fold_net(static_cast<int>(II));
  const CubeOpening opening(net, squares_of_faces(net), figures::kQuizNetOrigin,
                            figures::kNetSquare, kAreaTop);
  OpeningPages pages = keep_opening_pages(page, opening, kAreaTop);
  // The labels and the net's number stay behind while the net folds.
  screen::draw_line(page, 0, kAreaTop, screen::kPageWidth - 1, kVerdictTop - 1,
                    0, screen::LineMode::FilledBox, 0);
  pages.bare = screen::save_area(page, 0, kAreaTop, screen::kPageWidth - 1,
                                 screen::kPageHeight - 1);
  const MarkedFace marked =
      quiz.asked == QuizQuestion::Face
          ? MarkedFace{.square = clicked, .colour = clicked_colour}
          : MarkedFace{};

  const auto corner_at = [&](int corner, int square, int frame) {
    const GridPoint p = f.corners[corner];
    return opening.carried(
        square,
        {figures::kQuizNetOrigin.x + figures::kNetSquare * p.column,
         figures::kQuizNetOrigin.y + figures::kNetSquare * p.row},
        frame);
  };
  const auto mark_corner = [&](const std::vector<OpeningFace>& faces,
                               int corner, int frame, int colour) {
    const SpacePoint p = corner_at(corner, f.sides[corner].square, frame);
    const screen::PolygonPoint at = CubeOpening::seen_at(p);
    if (seen_by_eye(faces, p))
      fill_dot(screen, at, colour);
    else
      for (const float r : {kPointRadius, kPointRadius - 1})
        screen.DrawCircle(at.x, at.y, r, colour);
  };
  const auto mark_side = [&](const std::vector<OpeningFace>& faces, int side,
                             int frame, int colour) {
    const OutlineSide& s = f.sides[side];
    const SpacePoint a = corner_at(s.from, s.square, frame);
    const SpacePoint b = corner_at(s.to, s.square, frame);
    const auto along = [&](double t) {
      return SpacePoint{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y),
                        a.z + t * (b.z - a.z)};
    };
    for (int k = 0; k < kEdgePieces; ++k) {
      const double from = static_cast<double>(k) / kEdgePieces;
      const double to = static_cast<double>(k + 1) / kEdgePieces;
      const screen::PolygonPoint p = CubeOpening::seen_at(along(from));
      const screen::PolygonPoint e = CubeOpening::seen_at(along(to));
      if (seen_by_eye(faces, along((from + to) / 2)))
        thick_line(screen, p, e, colour);
      else if (k % 2 == 0)
        screen.DrawLine(p.x, p.y, e.x, e.y, colour, screen::LineMode::Line, 0);
    }
  };
  const auto draw = [&](int frame, int checks) {
    screen.ServiceEvents();
    const std::vector<OpeningFace> faces = opening.frame(frame);
    draw_opening_frame(page, pages, faces, colour_of(C1), marked);
    if (quiz.asked == QuizQuestion::Point) {
      mark_corner(faces, clicked, frame, clicked_colour);
      mark_corner(faces, asked, frame, kAskedColour);
    } else if (quiz.asked == QuizQuestion::Side) {
      mark_side(faces, clicked, frame, clicked_colour);
      mark_side(faces, asked, frame, kAskedColour);
    }
    screen.DrawText(TextOf(verdict), 0, kVerdictTop, 1, 1, kVerdictColour);
    for (int check = 1; check < checks; ++check) screen.ServiceEvents();
  };
  // From the flat net, the last frame of the opening, to the closed cube.
  const int last = opening.frames() - 1;
  if (options.motion == Motion::Reduced) {
    draw(0, kFoldChecks + 11001 + kHold);
  } else {
    for (int i = 0; i < last; ++i)
      draw(last - i, kFoldChecks / last + (i < kFoldChecks % last ? 1 : 0));
    draw(0, kHold);
  }
  screen::restore_area(page, under);
}

}  // namespace game
