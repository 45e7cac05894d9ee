// The class record's lines, written as RFC 4180 rows.
#include "game/record/record_line.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "game/record/record_format.h"

namespace record {

std::string file_start() {
  std::string start(kByteOrderMark);
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (i > 0) start += ',';
    start += kColumns[i];
  }
  start += kLineEnd;
  return start;
}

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

std::string time_text(const std::tm& clock, long offset_seconds) {
  std::array<char, 80> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d",
                clock.tm_year + 1900, clock.tm_mon + 1, clock.tm_mday,
                clock.tm_hour, clock.tm_min, clock.tm_sec);
  std::string time(text.data());
  if (offset_seconds == 0) return time + "Z";
  const long minutes = std::labs(offset_seconds) / 60;
  std::snprintf(text.data(), text.size(), "%c%02ld:%02ld",
                offset_seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return time + text.data();
}

}  // namespace record
