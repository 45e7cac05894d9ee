// The class record's lines, written as RFC 4180 rows.
#include "game/record/record_line.h"

#include <array>
#include <cstdlib>

#include "game/record/record_format.h"

namespace record {

// The byte-order mark and header row belong only at the very start of a file; event lines follow
// directly, as the line end is included.
std::string file_start() {
  std::string start(kByteOrderMark);
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (i > 0) start += ',';
    start += kColumns[i];
  }
  start += kLineEnd;
  return start;
}

// Quotes a field only when it holds a comma, quote or line end, and doubles the quotes inside: a"b
// becomes "a""b".
std::string csv_field(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos)
    return std::string(field);
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

// The cells must stay in the order of kColumns. A net of 0 or less and negative seconds are
// written as empty cells, while 0 seconds is written as 0.
std::string event_line(const Event& event) {
  const std::array<std::string, 8> cells = {
      std::string(kFormat),
      csv_field(event.time),
      csv_field(event.event),
      csv_field(event.name),
      event.net > 0 ? std::to_string(event.net) : std::string(),
      csv_field(event.cuts),
      csv_field(event.verdict),
      event.seconds >= 0 ? std::to_string(event.seconds) : std::string()};
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += ',';
    line += cells[i];
  }
  line += kLineEnd;
  return line;
}

namespace {

// A number's digits, zeros in front up to `width`: the time's fields, kept
// clear of printf, whose formatting the browser build would otherwise carry.
std::string zero_padded(long value, std::size_t width) {
  // The sign is set aside while padding, so -5 at width 2 becomes -05.
  std::string digits = std::to_string(std::labs(value));
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string time_text(const std::tm& clock, long offset_seconds) {
  // std::tm counts years from 1900 and months from 0.
  std::string time =
      zero_padded(clock.tm_year + 1900L, 4) + '-' +
      zero_padded(clock.tm_mon + 1L, 2) + '-' + zero_padded(clock.tm_mday, 2) +
      'T' + zero_padded(clock.tm_hour, 2) + ':' + zero_padded(clock.tm_min, 2) +
      ':' + zero_padded(clock.tm_sec, 2);
  if (offset_seconds == 0) return time + "Z";
  // Splitting the absolute value keeps both parts positive, with the sign added once in front:
  // -12600 seconds is 210 minutes, written -03:30.
  const long minutes = std::labs(offset_seconds) / 60;
  return time + (offset_seconds < 0 ? '-' : '+') +
         zero_padded(minutes / 60, 2) + ':' + zero_padded(minutes % 60, 2);
}

}  // namespace record
