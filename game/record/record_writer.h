// The class record's file, appended to one whole line at a time and synced,
// so that a crash or a power cut loses at most the event being written.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace record {

class RecordFile {
 public:
  // Opens the file at `path` (UTF-8) for appending, creating it with the
  // byte-order mark and the header row. An existing file must start with
  // them: one of another format is not touched. A last line cut short (a
  // torn write: no line end after it) is cut off, so that every line after
  // the header is a whole event. Nothing and `why` when it cannot be used.
  static std::unique_ptr<RecordFile> open(const std::string& path,
                                          std::string& why);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Appends one line (with its line end) in one write, then syncs it to
  // the disk; false and `why` when that failed.
  bool append(std::string_view line, std::string& why);

 private:
  explicit RecordFile(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
};

// Where in `content` (a record file's bytes) the last whole line ends: the
// length to keep. A line end inside a quoted cell ends no line.
std::size_t whole_lines_length(std::string_view content);

// Erases the record at `path`; a file that is not there is already erased.
// False and `why` otherwise.
bool erase_record(const std::string& path, std::string& why);

}  // namespace record
