// Where an output path really leads, every symbolic link followed, and
// whether it can be written there.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace platform {

// What a character device (/dev/null, /dev/full) is to a tool.
enum class Devices { WrittenInPlace, Refused };

enum class OutputKind {
  Stream,    // one of the program's own open descriptors: written in place
  Device,    // a character device: opened and written in place
  NewFile,   // no file yet: made beside and renamed into place
  Replaced,  // a regular file: a new one is made beside and renamed over it
  Refused,   // anything else, or a path that cannot be followed
};

struct OutputTarget {
  OutputKind kind = OutputKind::Refused;
  // The file really written: the end of the chain of links. For Refused,
  // the path as far as it could be followed.
  std::string path;
  int descriptor = -1;      // Stream: the descriptor to write to
  struct stat existing {};  // Replaced: the file being replaced
  std::string refusal;      // Refused: why, in the system's words
};

// Follows `path` to what a write would reach. A path is a Stream when it
// names a descriptor (/dev/stdout, /dev/fd/N, /proc/self/fd/N) or resolves
// to the same file as an open standard stream, so that "page /dev/stdout"
// with a ">> log" goes on the log instead of replacing it.
OutputTarget output_target(const std::string& path, Devices devices);

// Whether the target can be written, without changing anything that is
// there: a replaced file must be writable (a rename would replace even a
// file that ">" could not write) and its folder must take new files; a new
// file is made exclusively and removed again. The reason when it cannot.
std::optional<std::string> check_output(const OutputTarget& target);

// The folder a path names its file in ("." for a bare name).
std::string folder_of(const std::string& path);

}  // namespace platform
