// The seam's events as rows: an answer's cells, empty ones for the sitting.
#include "game/record/recorded_event.h"

#include "game/record/record_format.h"
#include "game/record/record_line.h"

namespace record {

namespace {

// Turns a recorded event into its CSV row: kind_name picks the word for the event cell, and
// recorded_line fills the other cells according to the kind. The answer's cells stay empty on a
// start or an end, whatever the event's own fields hold.
std::string_view kind_name(screen::RecordedEvent::Kind kind) {
  switch (kind) {
    case screen::RecordedEvent::Kind::Start:
      return kEventStart;
    case screen::RecordedEvent::Kind::Answer:
      return kEventAnswer;
    case screen::RecordedEvent::Kind::End:
      break;
  }
  return kEventEnd;
}

}  // namespace

std::string recorded_line(const screen::RecordedEvent& event,
                          std::string_view time, std::string_view name) {
  const bool answer = event.kind == screen::RecordedEvent::Kind::Answer;
  // Seconds need -1 for an empty cell because 0 is a real answer time; nets count from 1, so 0 is
  // free.
  return event_line({.time = time,
                     .event = kind_name(event.kind),
                     .name = name,
                     .net = answer ? event.net : 0,
                     .cuts = answer ? event.cuts : std::string_view(),
                     .verdict = answer ? event.verdict : std::string_view(),
                     .seconds = answer ? event.seconds : -1});
}

}  // namespace record
