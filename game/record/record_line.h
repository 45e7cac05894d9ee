// One event of the class record as the CSV line the file holds, and the
// parts a line is made of: the header row, a quoted field, the time.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace record {

// What one line says, column by column (record_format.h).
struct Event {
  std::string_view time{};   // time_text
  std::string_view event{};  // one of kEvents
  std::string_view name{};   // as given, or empty
  int net = 0;               // 1..11 for an answer; 0 leaves the cell empty
  std::string_view cuts{};   // cut_text
  std::string_view verdict{};
  int seconds = -1;  // for an answer; below 0 leaves the cell empty
};

// The line end of every row.
inline constexpr std::string_view kLineEnd = "\r\n";

// The byte-order mark and the header row, with its line end: what a new
// file starts with.
std::string file_start();

// One event's row, with its line end.
std::string event_line(const Event& event);

// A field as a cell: quoted, its quotes doubled, when it holds a comma, a
// quote, CR or LF; as it is otherwise.
std::string csv_field(std::string_view field);

// The cut edges' numbers rising, separated by single spaces; `cut(k)` says
// whether edge k (1..12) is cut.
template <typename IsCut>
std::string cut_text(IsCut cut) {
  std::string text;
  for (int edge = 1; edge <= 12; ++edge) {
    if (!cut(edge)) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(edge);
  }
  return text;
}

// A moment as YYYY-MM-DDTHH:MM:SS and its offset from UTC: "Z" for none,
// "+09:00" or "-05:30" otherwise. `clock` holds the date and time already
// turned into that offset.
std::string time_text(const std::tm& clock, long offset_seconds);

}  // namespace record
