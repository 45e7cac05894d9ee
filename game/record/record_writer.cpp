// Appending to the class record's file: POSIX, or the Windows C runtime.
#include "game/record/record_writer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/record/record_format.h"
#include "game/record/record_line.h"
#include "screen/visible_text.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace record {

namespace {

#ifdef _WIN32
// Opens a record file, repairs its end and appends synced lines to it. Two sets of small
// functions, one for Windows and one for POSIX, offer the same calls, so everything after them is
// written once. RecordFile::open reads the whole file, checks its start, cuts off a torn tail and
// writes the header where none is left; only then does the caller get an object to append with.
// Failures are told through why, mostly from errno, so the message must be built before another
// call changes it.
std::wstring wide(const std::string& utf8) {
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  if (size <= 0) return {};
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), size);
  // Given length -1, the conversion counts the closing zero too; it is dropped here.
  text.resize(static_cast<std::size_t>(size - 1));
  return text;
}
int open_file(const std::string& path) {
  return _wopen(wide(path).c_str(), _O_RDWR | _O_CREAT | _O_APPEND | _O_BINARY,
                _S_IREAD | _S_IWRITE);
}
long long write_some(int fd, const char* bytes, std::size_t size) {
  return _write(fd, bytes, static_cast<unsigned>(size));
}
long long read_at(int fd, char* bytes, std::size_t size, long long offset) {
  // Moving the position doesn't disturb later appends, since _O_APPEND sends each write to the
  // end.
  if (_lseeki64(fd, offset, SEEK_SET) < 0) return -1;
  return _read(fd, bytes, static_cast<unsigned>(size));
}
bool sync_file(int fd) { return _commit(fd) == 0; }
bool truncate_file(int fd, long long size) { return _chsize_s(fd, size) == 0; }
int close_file(int fd) { return _close(fd); }
bool remove_file(const std::string& path) {
  return _wremove(wide(path).c_str()) == 0;
}
#else
int open_file(const std::string& path) {
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}
long long write_some(int fd, const char* bytes, std::size_t size) {
  return ::write(fd, bytes, size);
}
long long read_at(int fd, char* bytes, std::size_t size, long long offset) {
  return ::pread(fd, bytes, size, static_cast<off_t>(offset));
}
bool sync_file(int fd) { return ::fsync(fd) == 0; }
bool truncate_file(int fd, long long size) {
  return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}
int close_file(int fd) { return ::close(fd); }
bool remove_file(const std::string& path) {
  return std::remove(path.c_str()) == 0;
}
#endif

std::string quoted(const std::string& path) {
  return "\"" + screen::visible_text(path) + "\"";
}

std::string failed(const std::string& path, std::string_view what) {
  return std::string(what) + " " + quoted(path) + ": " + std::strerror(errno);
}

// Every byte of the file; false when it cannot be read.
bool read_all(int fd, std::string& content) {
  content.clear();
  char buffer[8192];
  for (;;) {
    // Reading at the length gathered so far lets a short or interrupted read go on at the right
    // byte.
    const long long n = read_at(fd, buffer, sizeof buffer,
                                static_cast<long long>(content.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const long long n = write_some(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as a failure too, or the loop could go round forever without progress.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::size_t whole_lines_length(std::string_view content) {
  std::size_t kept = 0;
  bool quoted_cell = false;
  for (std::size_t i = 0; i < content.size(); ++i) {
    // A doubled quote inside a cell flips this twice and so changes nothing. In a,"b\nc"\nd the
    // line end at index 4 is inside quotes and the one at 7 is not, so 8 of the 9 bytes are kept.
    if (content[i] == '"') quoted_cell = !quoted_cell;
    if (content[i] == '\n' && !quoted_cell) kept = i + 1;
  }
  return kept;
}

std::unique_ptr<RecordFile> RecordFile::open(const std::string& path,
                                             std::string& why) {
  const int fd = open_file(path);
  if (fd < 0) {
    why = failed(path, "cannot open");
    return nullptr;
  }
  // From here the object owns the descriptor, so each early return below closes it.
  std::unique_ptr<RecordFile> file(new RecordFile(fd));
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    why = quoted(path) + " is not a regular file";
    return nullptr;
  }
  std::string content;
  if (!read_all(fd, content)) {
    why = failed(path, "cannot read");
    return nullptr;
  }
  const std::string start = file_start();
  std::string_view kept(content);
  kept = kept.substr(0, whole_lines_length(kept));
  // The whole content is compared, not just the kept part: a header without its line end keeps
  // nothing but is still a beginning of start, while a short foreign text is not and is refused
  // below.
  if (kept.size() < start.size() &&
      std::string_view(start).starts_with(content)) {
    // New, or its header itself was cut short: begun again.
    kept = {};
  } else if (!kept.starts_with(start)) {
    why = quoted(path) +
          " is not a class record of this program (its first line is not "
          "the header of " +
          std::string(kFormat) + ")";
    return nullptr;
  }
  // The cut comes before any append, or the next line would be joined to the torn bytes.
  if (kept.size() < content.size() &&
      (!truncate_file(fd, static_cast<long long>(kept.size())) ||
       !sync_file(fd))) {
    why = failed(path, "cannot cut the torn last line off");
    return nullptr;
  }
  // An empty kept part means the file now has length 0, so the header becomes its first bytes.
  if (kept.empty() && !file->append(start, why)) return nullptr;
  return file;
}

RecordFile::~RecordFile() { close_file(descriptor_); }

// Not const: it writes the file.
// NOLINTNEXTLINE(readability-make-member-function-const)
bool RecordFile::append(std::string_view line, std::string& why) {
  if (!write_all(descriptor_, line) || !sync_file(descriptor_)) {
    why = std::string("cannot write the record: ") + std::strerror(errno);
    return false;
  }
  return true;
}

bool erase_record(const std::string& path, std::string& why) {
  // errno is looked at only when the removal failed.
  if (remove_file(path) || errno == ENOENT) return true;
  why = failed(path, "cannot erase");
  return false;
}

}  // namespace record
