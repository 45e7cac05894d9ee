// Writing an output whole or not at all: a file is written beside its
// target and renamed over it only once every byte has reached the disk; a
// stream or a device is written in place.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/output_file/output_target.h"
#include "platform/output_file/temporary_file_guard.h"

namespace platform {

// A program that writes through it ignores SIGXFSZ, so that a file size
// limit fails the write (and is reported) instead of ending the program.
class OutputFile {
 public:
  // Checks the target (check_output) and opens the way to it; failure()
  // then says whether that worked. Nothing at the target changes before
  // finish().
  OutputFile(const std::string& path, Devices devices);
  // An output never finished leaves nothing: its temporary file goes.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The file really written (every link followed), for messages.
  const std::string& path() const { return target_.path; }

  // Why the output cannot be written, once anything has failed.
  const std::optional<std::string>& failure() const { return failure_; }

  // False once a write has failed; the first failure is kept.
  bool write(const void* data, std::size_t size);

  // Flushes, syncs and closes, then renames the file into place. The
  // reason when any of it (or an earlier write) failed; the temporary
  // file is then gone and the old file as it was.
  std::optional<std::string> finish();

 private:
  void fail(int error);
  void open_temporary();
  void open_in_place(int fd);

  OutputTarget target_;
  std::string temporary_;  // empty unless a file is made beside the target
  std::optional<TemporaryFileGuard> guard_;
  std::FILE* file_ = nullptr;
  std::optional<std::string> failure_;
};

}  // namespace platform
