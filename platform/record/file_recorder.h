// The class record kept in a file: the screen's Recorder seam, each event a
// line appended and synced (game/record/record_writer.h).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "game/record/record_writer.h"
#include "screen/recorder.h"

namespace platform {

class FileRecorder : public screen::Recorder {
 public:
  // The time written for an event at a moment of the runtime's clock.
  using Stamp = std::function<std::string(std::chrono::nanoseconds at)>;

  // Events go to `file` under `name` (empty: none), stamped by `stamp`.
  // After a write that failed, one line on stderr prefixed by `program`,
  // and no more events are written.
  FileRecorder(std::unique_ptr<record::RecordFile> file, std::string name,
               Stamp stamp, std::string program);

  void record(const screen::RecordedEvent& event) override;

  // Whether a write failed.
  bool failed() const { return !file_; }

 private:
  std::unique_ptr<record::RecordFile> file_;
  std::string name_;
  Stamp stamp_;
  std::string program_;
};

// Opens the record the options ask for and makes its folder: the named file,
// or the default place. Nothing and `why` when it cannot be kept.
std::unique_ptr<record::RecordFile> open_record(const std::string& path,
                                                std::string& why);

}  // namespace platform
