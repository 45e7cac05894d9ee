// What the program tells the class record: each answer, with the verdict
// the aids would give for it, whether or not they are shown.
#include <algorithm>
#include <string>

#include "game/cut_reading.h"
#include "game/program.h"
#include "game/record/record_format.h"
#include "game/record/record_line.h"

namespace game {

namespace {

std::string_view verdict_code(const CutReading& reading) {
  switch (reading.verdict) {
    case CutVerdict::Pieces:
      return record::kVerdictPieces;
    case CutVerdict::Loop:
      return record::kVerdictLoop;
    case CutVerdict::OtherNet:
      return record::kVerdictOtherNet;
    case CutVerdict::Mirrored:
      return record::kVerdictTurnedOver;
    case CutVerdict::BaseElsewhere:
      return record::kVerdictBaseElsewhere;
    case CutVerdict::RightNet:
      break;
  }
  // The reading and the answer table agree on every cut set.
  return record::kVerdictRight;
}

}  // namespace

void Program::RecordAnswer() {
  const int net = static_cast<int>(II);
  const std::string cuts =
      record::cut_text([this](int edge) { return B[edge] != 0; });
  const std::string_view verdict =
      RW == 1 ? record::kVerdictRight
              : verdict_code(read_cuts(cuts_of(B), net));
  const int seconds =
      std::max(0, static_cast<int>(screen.ClockSeconds() - STIM));
  screen.Record({.kind = screen::RecordedEvent::Kind::Answer,
                 .net = net,
                 .cuts = cuts,
                 .verdict = verdict,
                 .seconds = seconds});
}

void Program::RecordEnd() {
  if (end_recorded) return;
  end_recorded = true;
  screen.Record({.kind = screen::RecordedEvent::Kind::End});
}

}  // namespace game
