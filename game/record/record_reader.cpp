// Reading a record file: the byte-order mark and header, then each event
// line checked field by field.
#include "game/record/record_reader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <utility>

#include "game/record/csv_line.h"
#include "game/record/record_format.h"
#include "game/record/record_line.h"

namespace record {

namespace {

// Turns the bytes of a record file into events and problem messages. read_record_file loads the
// bytes; read_record_text checks the start of the file, then walks the rows with one shared
// position and hands each row's cells to read_event, which checks them through the small parsers.
// A bad row costs only itself, while a wrong start or another version of the format empties the
// whole result. The column numbers index a row's cells, so they must keep the order of the header
// row.
enum Column {
  kFormatColumn,
  kTime,
  kEvent,
  kName,
  kNet,
  kCuts,
  kVerdict,
  kSeconds
};

// Every version of the format is named so; another version is read by
// another program, not guessed at line by line.
constexpr std::string_view kFormatFamily = "cubenets-record-";

constexpr int kNets = 11;
constexpr int kEdges = 12;

std::string in_quotes(std::string_view s) {
  std::string q = "\"";
  // A line of the message stays one line whatever the field holds.
  for (const char c : s) {
    if (c == '\n')
      q += "\\n";
    else if (c == '\r')
      q += "\\r";
    else
      q += c;
  }
  return q + "\"";
}

// Three words a, b and c give "a, b or c": the last gap gets " or ", the earlier ones a comma.
std::string joined(std::span<const std::string_view> words) {
  std::string s;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) s += i + 1 == words.size() ? " or " : ", ";
    s += words[i];
  }
  return s;
}

// The number must fill the whole text, so "12x", "+3" and " 3" give nothing, as does a value too
// large for int. "-3" is read as -3, so callers check the range themselves.
std::optional<int> whole_number(std::string_view text) {
  int value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// There is no bounds check here: the caller makes sure that from + count lies within s, as
// local_time does by testing the size first.
bool digits(std::string_view s, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < from + count; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// YYYY-MM-DDTHH:MM:SS then Z or ±HH:MM.
bool local_time(std::string_view t) {
  // Date and time take 19 characters; Z makes 20 and an offset such as +09:00 makes 25. Only the
  // shape is checked, not the range of a month or an hour.
  if (t.size() != 20 && t.size() != 25) return false;
  if (!digits(t, 0, 4) || t[4] != '-' || !digits(t, 5, 2) || t[7] != '-' ||
      !digits(t, 8, 2) || t[10] != 'T' || !digits(t, 11, 2) || t[13] != ':' ||
      !digits(t, 14, 2) || t[16] != ':' || !digits(t, 17, 2))
    return false;
  if (t.size() == 20) return t[19] == 'Z';
  return (t[19] == '+' || t[19] == '-') && digits(t, 20, 2) && t[22] == ':' &&
         digits(t, 23, 2);
}

std::optional<EventKind> event_kind(std::string_view s) {
  if (s == kEventStart) return EventKind::Start;
  if (s == kEventAnswer) return EventKind::Answer;
  if (s == kEventEnd) return EventKind::End;
  return std::nullopt;
}

std::optional<Verdict> verdict_named(std::string_view s) {
  // Paired with kVerdicts by position, so a change of order there needs the same change here.
  constexpr std::array<Verdict, kVerdicts.size()> kInOrder = {
      Verdict::Right,    Verdict::Loop,       Verdict::Pieces,
      Verdict::OtherNet, Verdict::TurnedOver, Verdict::BaseElsewhere};
  for (std::size_t i = 0; i < kVerdicts.size(); ++i)
    if (s == kVerdicts[i]) return kInOrder[i];
  return std::nullopt;
}

// "2 5 11" → {2, 5, 11}: numbers 1..12, rising, single spaces.
std::optional<std::vector<int>> edge_list(std::string_view s) {
  std::vector<int> cuts;
  if (s.empty()) return cuts;
  std::size_t start = 0;
  while (true) {
    // After the last number find gives npos, which min turns into the size, and that ends the
    // loop. For "2 5 11" the pieces end at 1, 3 and 6, the size. A double or trailing space leaves
    // an empty piece, which whole_number refuses.
    const std::size_t space = std::min(s.find(' ', start), s.size());
    const auto edge = whole_number(s.substr(start, space - start));
    if (!edge || *edge < 1 || *edge > kEdges ||
        (!cuts.empty() && *edge <= cuts.back()))
      return std::nullopt;
    cuts.push_back(*edge);
    if (space == s.size()) return cuts;
    start = space + 1;
  }
}

// The event of one line, or the reason it cannot be read.
std::string read_event(const std::vector<std::string>& f, Entry& event) {
  if (!local_time(f[kTime]))
    return "time " + in_quotes(f[kTime]) +
           " is not a local time YYYY-MM-DDTHH:MM:SS+HH:MM";
  const auto kind = event_kind(f[kEvent]);
  if (!kind)
    return "event " + in_quotes(f[kEvent]) + " is not " + joined(kEvents);
  event.time = f[kTime];
  event.kind = *kind;
  event.name = f[kName];
  // A start or end is complete here; its remaining cells are not looked at.
  if (*kind != EventKind::Answer) return {};

  const auto net = whole_number(f[kNet]);
  if (!net || *net < 1 || *net > kNets)
    return "net " + in_quotes(f[kNet]) + " is not a net from 1 to 11";
  auto cuts = edge_list(f[kCuts]);
  if (!cuts)
    return "cuts " + in_quotes(f[kCuts]) +
           " are not edge numbers from 1 to 12, rising, one space apart";
  const auto verdict = verdict_named(f[kVerdict]);
  if (!verdict)
    return "verdict " + in_quotes(f[kVerdict]) + " is not " + joined(kVerdicts);
  const auto seconds = whole_number(f[kSeconds]);
  if (!seconds) return "seconds " + in_quotes(f[kSeconds]) + " is not a number";
  if (*seconds < 0) return "seconds " + in_quotes(f[kSeconds]) + " is negative";
  event.net = *net;
  event.cuts = std::move(*cuts);
  event.verdict = *verdict;
  event.seconds = *seconds;
  return {};
}

// The header row as the writer starts a file, without the mark and line end.
std::string header_row() {
  const std::string start = file_start();
  return start.substr(kByteOrderMark.size(),
                      start.size() - kByteOrderMark.size() - kLineEnd.size());
}

}  // namespace

Record read_record_text(std::string_view file, std::string_view text) {
  Record record{.file = std::string(file),
                .events = {},
                .problems = {},
                .skipped = false};
  const std::string where = std::string(file) + ":";
  // Events already read are dropped as well, but the problems told for earlier lines stay.
  auto skip_file = [&](int line, const std::string& why) {
    record.problems.push_back(where + std::to_string(line) + ": " + why +
                              "; file skipped");
    record.events.clear();
    record.skipped = true;
    return record;
  };

  std::size_t pos = 0;
  CsvLine line;
  if (!text.starts_with(kByteOrderMark))
    return skip_file(1, "not a class record (it has no byte-order mark)");
  pos = kByteOrderMark.size();
  read_csv_line(text, pos, line);
  // The header must match in full and have its line end; the cells are put together again so that
  // they can be compared as one row.
  if (line.end != LineEnd::Ended || csv_line(line.fields) != header_row())
    return skip_file(
        1, "not a class record (its first row is not " + header_row() + ")");

  // One event a line, nearly always: no growing and moving on the way.
  record.events.reserve(static_cast<std::size_t>(std::count(
      text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(), '\n')));
  int number = 2;
  while (pos < text.size()) {
    // A row may count for more than one line, so its first line is kept for the messages before
    // number moves on.
    const int here = number;
    read_csv_line(text, pos, line);
    number += line.lines;
    auto skip_line = [&](const std::string& why) {
      std::string problem = where + std::to_string(here) + ": ";
      problem += why;
      problem += "; line skipped";
      record.problems.push_back(std::move(problem));
    };
    if (line.end == LineEnd::Torn) {
      skip_line("the last line has no line end (the file was cut short)");
      // A torn row is the last thing in the text, so nothing is left to read.
      break;
    }
    if (line.end == LineEnd::BadQuote) {
      skip_line("a quoted field goes on after its closing quote");
      continue;
    }
    // A blank line is passed over without a problem.
    if (line.fields.size() == 1 && line.fields[0].empty()) continue;
    // The format is judged before the number of fields, because another version may well have
    // other columns and should be told as such.
    const std::string& format = line.fields[kFormatColumn];
    // Another ending after the family name drops the whole file; a first cell such as "hello"
    // costs only its own line.
    if (format != kFormat && format.starts_with(kFormatFamily))
      return skip_file(here, "format " + in_quotes(format) + " is not " +
                                 std::string(kFormat));
    if (format != kFormat) {
      skip_line("format " + in_quotes(format) + " is not " +
                std::string(kFormat));
      continue;
    }
    // read_event indexes the cells up to kSeconds without checking, so a short row must not reach
    // it.
    if (line.fields.size() != kColumns.size()) {
      skip_line("it has " + std::to_string(line.fields.size()) +
                " fields, not " + std::to_string(kColumns.size()));
      continue;
    }
    Entry event;
    event.line = here;
    // On a failure event may be partly filled; it is then left out of the record.
    const std::string why = read_event(line.fields, event);
    if (!why.empty()) {
      skip_line(why);
      continue;
    }
    record.events.push_back(std::move(event));
  }
  return record;
}

Record read_record_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Taken at once, before another library call can change errno.
    const std::string reason = std::strerror(errno);
    return {
        .file = path,
        .events = {},
        .problems = {"cannot read " + path + ": " + reason + "; file skipped"},
        .skipped = true};
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(in)),
                         std::istreambuf_iterator<char>());
  if (in.bad())
    return {.file = path,
            .events = {},
            .problems = {"cannot read " + path + "; file skipped"},
            .skipped = true};
  return read_record_text(path, text);
}

}  // namespace record
