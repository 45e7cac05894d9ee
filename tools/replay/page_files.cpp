// Page files: PGM written directly, PNG through libpng's simplified API.
#include "tools/replay/page_files.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "screen/palette.h"

namespace replay {

namespace {

std::string reason_of(int error) { return std::strerror(error); }

// The folder a path names its file in ("." for a bare name).
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A symbolic link is followed, as a shell's ">" would: its target is
// replaced, the link stays.
std::string resolved(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
    return path;
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  return error ? path : real.string();
}

// A page is written to a new file beside its target and renamed over it
// only when complete, so a failed write (a full disk, the file size limit)
// leaves the old file as it was. The temporary name is short and lives in
// the target's folder, so it never needs a longer name than the target.
class FileBeside {
 public:
  explicit FileBeside(const std::string& path) : path_(resolved(path)) {
    std::string folder = folder_of(path_);
    temporary_ = (folder == "." && path_.find('/') == std::string::npos)
                     ? std::string(".crXXXXXX")
                     : folder + (folder == "/" ? "" : "/") + ".crXXXXXX";
    const int fd = ::mkstemp(temporary_.data());
    if (fd < 0) {
      error_ = errno;
      return;
    }
    // mkstemp makes the file private; a page is as readable as any file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
      error_ = errno;
      ::close(fd);
      ::unlink(temporary_.c_str());
    }
  }
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;
  ~FileBeside() {
    if (file_) {
      std::fclose(file_);
      ::unlink(temporary_.c_str());
    }
  }

  std::FILE* file() const { return file_; }
  int error() const { return error_; }

  // Flushes, closes and renames over the target; the reason on failure
  // (the temporary file is then removed).
  std::optional<std::string> finish(std::optional<std::string> failure) {
    if (!failure && (std::fflush(file_) != 0 || std::ferror(file_)))
      failure = reason_of(errno);
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0 && !failure) failure = reason_of(errno);
    if (!failure && std::rename(temporary_.c_str(), path_.c_str()) != 0)
      failure = reason_of(errno);
    if (failure) ::unlink(temporary_.c_str());
    return failure;
  }

 private:
  std::string path_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  int error_ = 0;
};

// Where a page may go: a regular file (it is replaced), or a missing name in
// an existing folder. A device such as /dev/full is written in place.
enum class Target { Replace, InPlace };

Target target_of(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode))
    return Target::InPlace;
  return Target::Replace;
}

std::optional<std::string> write_with(
    const std::string& path,
    const std::function<std::optional<std::string>(std::FILE*)>& body) {
  if (target_of(path) == Target::InPlace) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return reason_of(errno);
    std::optional<std::string> failure = body(file);
    if (!failure && (std::fflush(file) != 0 || std::ferror(file)))
      failure = reason_of(errno);
    if (std::fclose(file) != 0 && !failure) failure = reason_of(errno);
    return failure;
  }
  FileBeside beside(path);
  if (!beside.file()) return reason_of(beside.error());
  return beside.finish(body(beside.file()));
}

}  // namespace

std::optional<std::string> write_pgm(const std::string& path,
                                     const screen::Page& page) {
  const std::string header = "P5\n" + std::to_string(screen::kPageWidth) + " " +
                             std::to_string(screen::kPageHeight) + "\n15\n";
  return write_with(path, [&](std::FILE* file) -> std::optional<std::string> {
    if (std::fwrite(header.data(), 1, header.size(), file) != header.size() ||
        std::fwrite(page.pixels.data(), 1, page.pixels.size(), file) !=
            page.pixels.size())
      return reason_of(errno);
    return std::nullopt;
  });
}

std::optional<std::string> write_png(const std::string& path,
                                     const screen::Page& page) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(page.pixels.size() * 3);
  for (std::uint8_t index : page.pixels) {
    const screen::Rgb& colour = screen::kPalette[index & 15];
    rgb.insert(rgb.end(), {colour.r, colour.g, colour.b});
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = screen::kPageWidth;
  image.height = screen::kPageHeight;
  image.format = PNG_FORMAT_RGB;

  std::optional<std::string> failure =
      write_with(path, [&](std::FILE* file) -> std::optional<std::string> {
        if (!png_image_write_to_stdio(&image, file, 0, rgb.data(),
                                      screen::kPageWidth * 3, nullptr))
          return std::string("libpng: ") + image.message;
        return std::nullopt;
      });
  png_image_free(&image);
  return failure;
}

std::optional<std::string> check_writable(const std::string& path) {
  // Anything but a regular file or a device (a FIFO, a socket, a folder)
  // could block the run or is not ours to replace.
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return reason_of(EISDIR);
    if (!S_ISREG(status.st_mode) && !S_ISCHR(status.st_mode))
      return std::string("not a regular file");
    if (::access(path.c_str(), W_OK) != 0) return reason_of(errno);
    // A replaced file is renamed over, so its folder must take new files.
    if (S_ISREG(status.st_mode) &&
        ::access(folder_of(path).c_str(), W_OK | X_OK) != 0)
      return reason_of(errno);
    return std::nullopt;
  }
  if (errno != ENOENT) return reason_of(errno);
  // Creating exclusively tells a file we made from one that was there.
  int created =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK, 0666);
  if (created >= 0) {
    ::close(created);
    ::unlink(path.c_str());
    return std::nullopt;
  }
  return reason_of(errno);
}

}  // namespace replay
