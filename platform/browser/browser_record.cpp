// The browser's record: rows made here, kept by the page.
#include "platform/browser/browser_record.h"

#include <utility>

#include "game/record/record_clock.h"
#include "game/record/record_format.h"
#include "game/record/record_line.h"
#include "game/record/recorded_event.h"

extern "C" {
// browser_record.js
void cubenets_record_begin(const char* header);  // the row, no line end
void cubenets_record_store(const char* line);    // the same
}

namespace screen {

namespace {

// A row without its line end, as the page stores it.
std::string without_line_end(std::string row) {
  if (row.ends_with(record::kLineEnd))
    row.resize(row.size() - record::kLineEnd.size());
  return row;
}

}  // namespace

BrowserRecorder::BrowserRecorder(std::string name) : name_(std::move(name)) {
  std::string header = without_line_end(record::file_start());
  header.erase(0, record::kByteOrderMark.size());
  cubenets_record_begin(header.c_str());
}

void BrowserRecorder::record(const RecordedEvent& event) {
  const std::string line = without_line_end(
      record::recorded_line(event, record::local_time_now(), name_));
  cubenets_record_store(line.c_str());
}

}  // namespace screen
