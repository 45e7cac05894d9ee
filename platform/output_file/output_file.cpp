// The temporary file beside the target, every write into it, and the rename.
#include "platform/output_file/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// In the target's folder, so the rename cannot cross file systems, and
// short, so a target whose name is as long as the file system allows
// still gets one.
std::string temporary_pattern(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string()
                                     : path.substr(0, slash + 1)) +
         ".crXXXXXX";
}

// A replaced file keeps its mode and, where the user may give it, its
// owner, as ">" would have kept them; a new file gets the permissions any
// new file would (mkstemp makes it private).
void take_mode(int fd, const OutputTarget& target) {
  if (target.kind == OutputKind::Replaced) {
    const struct stat& old = target.existing;
    // Only root may give a file away: for anyone else this changes at
    // most the group, to one the user is in, and failing changes nothing.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
      static_cast<void>(::fchown(fd, old.st_uid, old.st_gid));
    ::fchmod(fd, old.st_mode & 0777);
    return;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
}

}  // namespace

OutputFile::OutputFile(const std::string& path, Devices devices)
    : target_(output_target(path, devices)) {
  failure_ = check_output(target_);
  if (failure_) return;
  switch (target_.kind) {
    case OutputKind::Stream:
      // What stdout holds goes first; the page follows it in the stream.
      std::fflush(stdout);
      open_in_place(::dup(target_.descriptor));
      break;
    case OutputKind::Device:
      open_in_place(::open(target_.path.c_str(), O_WRONLY | O_NOCTTY));
      break;
    case OutputKind::NewFile:
    case OutputKind::Replaced:
      open_temporary();
      break;
    case OutputKind::Refused:
      break;
  }
}

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::fail(int error) {
  if (!failure_) failure_ = std::strerror(error != 0 ? error : EIO);
}

void OutputFile::open_in_place(int fd) {
  if (fd < 0) return fail(errno);
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int error = errno;
    ::close(fd);
    fail(error);
  }
}

void OutputFile::open_temporary() {
  std::string name = temporary_pattern(target_.path);
  int fd = -1;
  int error = 0;
  {
    const EndingSignalsHeld held;
    fd = ::mkstemp(name.data());
    error = errno;
    if (fd >= 0) {
      temporary_ = name;
      guard_.emplace(temporary_);
    }
  }
  if (fd < 0) return fail(error);
  take_mode(fd, target_);
  open_in_place(fd);
}

bool OutputFile::write(const void* data, std::size_t size) {
  if (failure_ || file_ == nullptr) return false;
  if (std::fwrite(data, 1, size, file_) != size) {
    fail(errno);
    return false;
  }
  return true;
}

std::optional<std::string> OutputFile::finish() {
  if (file_ != nullptr) {
    if (std::fflush(file_) != 0 || std::ferror(file_) != 0) fail(errno);
    // Renamed only once the bytes are on the disk: a crash then leaves the
    // old file or the new one, never an empty one.
    if (!temporary_.empty() && ::fsync(::fileno(file_)) != 0) fail(errno);
    if (std::fclose(file_) != 0) fail(errno);
    file_ = nullptr;
  }
  if (!temporary_.empty()) {
    if (!failure_ && std::rename(temporary_.c_str(), target_.path.c_str()) != 0)
      fail(errno);
    if (failure_) ::unlink(temporary_.c_str());
    temporary_.clear();
    guard_.reset();
  }
  return failure_;
}

}  // namespace platform
