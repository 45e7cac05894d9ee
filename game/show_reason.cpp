// ShowReason: after a wrong answer, why the cuts are wrong, below the cube,
// with a small picture of the flat shape where the cuts open the cube.
#include <algorithm>
#include <string>
#include <vector>

#include "figures/cube_faces.h"
#include "figures/texts.h"
#include "game/aid_texts.h"
#include "game/cut_reading.h"
#include "game/program.h"

namespace game {

namespace {

using screen::LineMode;

// Below the cube, OK and the markers (down to y 235), left of every net
// square (x 200; net 11's left face reaches x 100 from y 250 to 350) and of
// net 10's label (from x 180): the picture stands left of x 100 down to y
// 350, the lines below that.
constexpr int kLeft = 2;
constexpr int kPictureBottom = 350;
constexpr int kPictureSquare = 18;  // about a thumbnail's 20, so it fits
constexpr int kFirstLineTop = 356;
constexpr int kLineStep = 18;
constexpr int kTextColour = 7;
constexpr int kOutlineColour = 15;  // as in the thumbnails
constexpr int kBaseColour = 3;
// Everything the reason may cover.
constexpr figures::PageBox kReasonArea = {0, 290, 179, 420};

struct Reason {
  std::vector<std::string> lines;
  bool picture = false;
};

// The reason's lines in the column `text_of` gives: drawn or said.
template <typename Column>
Reason reason_for(const CutReading& reading, Column text_of) {
  namespace t = figures::texts;
  auto line = [&text_of](const figures::Text& text) {
    return std::string(text_of(text));
  };
  auto numbered = [&text_of](const figures::Text& text, int number) {
    return with_number(text_of(text), number);
  };
  switch (reading.verdict) {
    case CutVerdict::Pieces:
      return {
          {line(t::kPiecesLine1), numbered(t::kPiecesLine2, reading.pieces)}};
    case CutVerdict::Loop:
      return {{line(t::kLoopLine1), line(t::kLoopLine2)}};
    case CutVerdict::OtherNet:
      return {
          {numbered(t::kOtherNetLine1, reading.net), line(t::kOtherNetLine2)},
          true};
    case CutVerdict::Mirrored:
      return {
          {numbered(t::kMirroredLine1, reading.net), line(t::kMirroredLine2)},
          true};
    case CutVerdict::BaseElsewhere:
      return {{numbered(t::kBaseElsewhereLine1, reading.net),
               line(t::kBaseElsewhereLine2), line(t::kBaseElsewhereLine3)},
              true};
    case CutVerdict::RightNet:
      break;
  }
  return {};
}

}  // namespace

void Program::ShowReason() {
  const CutReading reading = read_cuts(cuts_of(B), static_cast<int>(II));
  const Reason reason = reason_for(
      reading, [this](const figures::Text& text) { return TextOf(text); });
  if (reason.lines.empty()) return;
  const figures::PageBox& area = kReasonArea;
  aids.under_reason = screen::save_area(screen.page(), area.left, area.top,
                                        area.right, area.bottom);

  if (reason.picture) {
    // Where each face lands, at the bottom left of the picture's place.
    const SquareBox box = box_of(reading.face_squares);
    const Square low = box.top_left;
    const int top = kPictureBottom - box.rows * kPictureSquare;
    for (const Square& s : reading.face_squares) {
      screen.ServiceEvents();
      const int x = kLeft + (s.column - low.column) * kPictureSquare;
      const int y = top + (s.row - low.row) * kPictureSquare;
      screen.DrawLine(x, y, x + kPictureSquare, y + kPictureSquare,
                      kOutlineColour, LineMode::Box, 0);
    }
    // As in a thumbnail: the bottom face's square filled inside its outline.
    const Square& b = reading.face_squares[figures::kBaseCubeFace];
    const int x = kLeft + (b.column - low.column) * kPictureSquare;
    const int y = top + (b.row - low.row) * kPictureSquare;
    screen.DrawLine(x + 1, y + 1, x + kPictureSquare - 1,
                    y + kPictureSquare - 1, kBaseColour, LineMode::FilledBox,
                    kBaseColour);
  }
  for (std::size_t i = 0; i < reason.lines.size(); ++i) {
    screen.ServiceEvents();
    screen.DrawText(reason.lines[i], kLeft,
                    kFirstLineTop + static_cast<int>(i) * kLineStep, 1, 1,
                    kTextColour);
  }
}

std::string Program::ReasonSaid() const {
  const CutReading reading = read_cuts(cuts_of(B), static_cast<int>(II));
  const Reason reason = reason_for(
      reading, [this](const figures::Text& text) { return SpokenOf(text); });
  std::string said;
  for (const std::string& line : reason.lines) {
    if (!said.empty()) said += ' ';
    said += line;
  }
  return said;
}

void Program::ClearReason() {
  if (!aids.under_reason) return;
  screen::restore_area(screen.page(), *aids.under_reason);
  aids.under_reason.reset();
}

}  // namespace game
