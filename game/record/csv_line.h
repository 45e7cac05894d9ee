// One CSV line of a record (RFC 4180) read back into its fields, and fields
// written as a line (each as csv_field in record_line.h quotes it).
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

// The fields written as one line, without its line end.
std::string csv_line(const std::vector<std::string>& fields);

}  // namespace record
