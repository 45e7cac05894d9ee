// Reading and writing the CSV lines of records and tables.
#include "game/record/csv_line.h"

#include <algorithm>

#include "game/record/record_line.h"

namespace record {

namespace {

// Past the line end at `pos`, counting the text lines passed; false at the
// text's end.
bool skip_line_end(std::string_view text, std::size_t& pos) {
  if (pos < text.size() && text[pos] == '\r') ++pos;
  if (pos < text.size() && text[pos] == '\n') {
    ++pos;
    return true;
  }
  return false;
}

bool at_line_end(std::string_view text, std::size_t pos) {
  return pos < text.size() &&
         (text[pos] == '\n' || (text[pos] == '\r' && pos + 1 < text.size() &&
                                text[pos + 1] == '\n'));
}

// A quoted field from its opening quote; false when text other than a
// comma or line end follows the closing quote.
bool read_quoted(std::string_view text, std::size_t& pos, std::string& field,
                 int& lines) {
  ++pos;
  while (pos < text.size()) {
    const std::size_t quote = text.find('"', pos);
    const std::size_t stop =
        quote == std::string_view::npos ? text.size() : quote;
    for (std::size_t i = pos; i < stop; ++i)
      if (text[i] == '\n') ++lines;
    field.append(text.substr(pos, stop - pos));
    pos = stop;
    if (pos == text.size()) return true;  // torn inside the quotes
    ++pos;
    if (pos < text.size() && text[pos] == '"') {
      field += '"';
      ++pos;
      continue;
    }
    return pos == text.size() || text[pos] == ',' || at_line_end(text, pos) ||
           (text[pos] == '\r' && pos + 1 == text.size());
  }
  return true;
}

}  // namespace

void read_csv_line(std::string_view text, std::size_t& pos, CsvLine& line) {
  std::size_t count = 0;
  line.end = LineEnd::Ended;
  line.lines = 1;
  while (true) {
    if (line.fields.size() <= count) line.fields.emplace_back();
    std::string& field = line.fields[count++];
    field.clear();
    if (pos < text.size() && text[pos] == '"') {
      if (!read_quoted(text, pos, field, line.lines)) {
        line.end = LineEnd::BadQuote;
        const std::size_t next = text.find('\n', pos);
        pos = next == std::string_view::npos ? text.size() : next + 1;
        break;
      }
    } else {
      // A plain loop: find_first_of searches its two characters at every
      // position, a third of a long record's reading time.
      std::size_t stop = pos;
      while (stop < text.size() && text[stop] != ',' && text[stop] != '\n')
        ++stop;
      std::size_t end = stop;
      if (end > pos && end < text.size() && text[end] == '\n' &&
          text[end - 1] == '\r')
        --end;
      field.assign(text.substr(pos, end - pos));
      pos = end;
    }
    if (pos < text.size() && text[pos] == ',') {
      ++pos;
      continue;
    }
    if (!skip_line_end(text, pos)) {
      line.end = LineEnd::Torn;
      pos = text.size();
    }
    break;
  }
  line.fields.resize(count);
}

std::string csv_line(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += csv_field(fields[i]);
  }
  return line;
}

}  // namespace record
