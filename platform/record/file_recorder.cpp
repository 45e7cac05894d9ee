// The class record's events as lines of a file, with their times.
#include "platform/record/file_recorder.h"

#include <cstdio>
#include <utility>

#include "game/record/recorded_event.h"
#include "platform/record/record_place.h"

namespace platform {

// Turns each event into one stamped line of text and appends it to a record file the recorder
// owns, where holding the file is also the state: without it, events are dropped.
FileRecorder::FileRecorder(std::unique_ptr<record::RecordFile> file,
                           std::string name, Stamp stamp, std::string program)
    : file_(std::move(file)),
      name_(std::move(name)),
      stamp_(std::move(stamp)),
      program_(std::move(program)) {}

void FileRecorder::record(const screen::RecordedEvent& event) {
  if (!file_) return;
  const std::string line =
      record::recorded_line(event, stamp_(event.at), name_);
  std::string why;
  if (!file_->append(line, why)) {
    std::fprintf(stderr, "%s: %s; no more is recorded\n", program_.c_str(),
                 why.c_str());
    // Letting go of the file makes failed() true and every later record() return early, so the
    // message appears once.
    file_.reset();
  }
}

std::unique_ptr<record::RecordFile> open_record(const std::string& path,
                                                std::string& why) {
  if (!make_record_folder(path, why)) return nullptr;
  return record::RecordFile::open(path, why);
}

}  // namespace platform
