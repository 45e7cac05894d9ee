// Following an output path through its links to the file it reaches.
#include "platform/output_file/output_target.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// Linux's own limit on the links followed in one lookup (SYMLOOP_MAX).
constexpr int kMostLinks = 40;

std::string reason_of(int error) { return std::strerror(error); }

OutputTarget refused(const std::string& path, std::string reason) {
  OutputTarget target;
  target.path = path;
  target.refusal = std::move(reason);
  return target;
}

// The descriptor a path names by its spelling alone.
std::optional<int> named_descriptor(std::string_view path) {
  constexpr std::array<std::string_view, 3> kStandard = {
      "/dev/stdin", "/dev/stdout", "/dev/stderr"};
  for (std::size_t fd = 0; fd < kStandard.size(); ++fd)
    if (path == kStandard[fd]) return static_cast<int>(fd);
  for (std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!path.starts_with(folder)) continue;
    const std::string_view digits = path.substr(folder.size());
    int fd = -1;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), fd);
    if (error == std::errc() && end == digits.data() + digits.size()) return fd;
  }
  return std::nullopt;
}

bool open_for_writing(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

OutputTarget stream(const std::string& path, int fd) {
  // A closed or read-only descriptor fails as a write to it would.
  if (!open_for_writing(fd)) return refused(path, reason_of(EBADF));
  OutputTarget target;
  target.kind = OutputKind::Stream;
  target.path = path;
  target.descriptor = fd;
  return target;
}

// The standard stream, open for writing, that is the file `file`.
std::optional<int> standard_stream_of(const struct stat& file) {
  for (int fd : {1, 2, 0}) {
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && opened.st_dev == file.st_dev &&
        opened.st_ino == file.st_ino && open_for_writing(fd))
      return fd;
  }
  return std::nullopt;
}

// Where the link `link` points, a relative target read from its folder;
// nothing (errno set) when it cannot be read.
std::optional<std::string> link_target(const std::string& link,
                                       std::size_t size_hint) {
  std::vector<char> text(size_hint + 1);
  for (;;) {
    const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) < text.size()) {
      text.resize(static_cast<std::size_t>(length));
      break;
    }
    text.resize(text.size() * 2);  // the link grew since lstat
  }
  std::string target(text.begin(), text.end());
  const std::size_t slash = link.rfind('/');
  if (target.starts_with('/') || slash == std::string::npos) return target;
  return link.substr(0, slash + 1) + target;
}

OutputTarget reached(const std::string& path, const struct stat& status,
                     Devices devices) {
  OutputTarget target;
  target.path = path;
  if (S_ISREG(status.st_mode)) {
    target.kind = OutputKind::Replaced;
    target.existing = status;
  } else if (S_ISCHR(status.st_mode) && devices == Devices::WrittenInPlace) {
    target.kind = OutputKind::Device;
  } else if (S_ISDIR(status.st_mode)) {
    target.refusal = reason_of(EISDIR);
  } else {
    // A FIFO or a socket could block the run; a device is not ours to
    // replace.
    target.refusal = "not a regular file";
  }
  return target;
}

}  // namespace

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

OutputTarget output_target(const std::string& requested, Devices devices) {
  // /dev/stderr is standard error even when it is the same file as
  // standard output (a ">log 2>>log"): a named descriptor is taken first.
  if (const std::optional<int> fd = named_descriptor(requested))
    return stream(requested, *fd);
  struct stat file {};
  if (::stat(requested.c_str(), &file) == 0)
    if (const std::optional<int> fd = standard_stream_of(file))
      return stream(requested, *fd);
  std::string path = requested;
  for (int links = 0;; ++links) {
    if (const std::optional<int> fd = named_descriptor(path))
      return stream(path, *fd);
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      if (errno != ENOENT) return refused(path, reason_of(errno));
      // Nothing there yet (a dangling link ends here): made at this path.
      OutputTarget target;
      target.kind = OutputKind::NewFile;
      target.path = path;
      return target;
    }
    if (!S_ISLNK(status.st_mode)) return reached(path, status, devices);
    if (links == kMostLinks) return refused(requested, reason_of(ELOOP));
    const std::optional<std::string> next =
        link_target(path, static_cast<std::size_t>(status.st_size));
    if (!next) return refused(path, reason_of(errno));
    path = *next;
  }
}

std::optional<std::string> check_output(const OutputTarget& target) {
  const char* path = target.path.c_str();
  switch (target.kind) {
    case OutputKind::Refused:
      return target.refusal;
    case OutputKind::Stream:
      return std::nullopt;
    case OutputKind::Device:
      if (::access(path, W_OK) != 0) return reason_of(errno);
      return std::nullopt;
    case OutputKind::Replaced:
      if (::access(path, W_OK) != 0 ||
          ::access(folder_of(target.path).c_str(), W_OK | X_OK) != 0)
        return reason_of(errno);
      return std::nullopt;
    case OutputKind::NewFile: {
      // Made exclusively, so only a file this check made is removed.
      const int made =
          ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK, 0666);
      if (made < 0) return reason_of(errno);
      ::close(made);
      ::unlink(path);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace platform
