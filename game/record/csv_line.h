// One CSV line of a record (RFC 4180): its fields read from the text, or a
// field written with the quotes it needs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace record {

enum class LineEnd {
  Ended,     // CRLF (or a bare LF)
  Torn,      // the text ends inside the line
  BadQuote,  // a quoted field goes on past its closing quote
};

struct CsvLine {
  std::vector<std::string> fields;  // reused from line to line
  LineEnd end = LineEnd::Ended;
  int lines = 1;  // text lines it spans (a quoted field may hold a line end)
};

// Reads the line starting at `pos` into `line` and moves `pos` past its
// line end (to the next line, after a bad quote).
void read_csv_line(std::string_view text, std::size_t& pos, CsvLine& line);

// The field as written in a line: quoted, with its quotes doubled, only when
// it holds a comma, a quote, CR or LF.
std::string csv_field(std::string_view value);

// The fields written as one line, without its line end.
std::string csv_line(const std::vector<std::string>& fields);

}  // namespace record
