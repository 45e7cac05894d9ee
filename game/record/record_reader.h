// Reading a class record back into its events, for the teacher's table and
// the children's cards.
//
// A record comes from a child's machine on a stick or through the school's
// platform, so anything may arrive: a file that is no record, or of another
// format, is skipped whole; a line that cannot be read is skipped alone.
// Each is told in one line naming the file and the line, and the rest is
// still read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace record {

enum class EventKind { Start, Answer, End };

// An answer's verdict; None on start and end.
enum class Verdict {
  None,
  Right,
  Loop,
  Pieces,
  OtherNet,
  TurnedOver,
  BaseElsewhere
};

// One event as read back from a file (record_line.h's Event is the one
// written).
struct Entry {
  int line = 0;      // where it stands in its file, from 1
  std::string time;  // as written: YYYY-MM-DDTHH:MM:SS and the offset
  EventKind kind = EventKind::Start;
  std::string name;       // may be empty
  int net = 0;            // 1..11 on an answer, else 0
  std::vector<int> cuts;  // rising, 1..12
  Verdict verdict = Verdict::None;
  int seconds = 0;  // on an answer
};

struct Record {
  std::string file;  // as it was named to the reader
  std::vector<Entry> events;
  // One line each: "FILE:LINE: what; line skipped" or "...; file skipped".
  std::vector<std::string> problems;
  bool skipped = false;  // not a record, or of another format: no events
};

// Reads the whole text of a file named `file`.
Record read_record_text(std::string_view file, std::string_view text);

// Reads the file at `path` (named by `path` in the problems); one that
// cannot be read is skipped with the system's reason.
Record read_record_file(const std::string& path);

}  // namespace record
