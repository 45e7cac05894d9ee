// The PDF's temporary file, cairo's stream into it, and the final rename.
#include "tools/print/pdf_file.h"

#include <cairo-pdf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "tools/print/temporary_file_guard.h"

namespace print {

namespace {

struct Stream {
  std::FILE* file;
  int error = 0;  // errno of the first failed write
};

cairo_status_t write_to(void* closure, const unsigned char* data,
                        unsigned int length) {
  auto* stream = static_cast<Stream*>(closure);
  if (std::fwrite(data, 1, length, stream->file) != length) {
    if (stream->error == 0) stream->error = errno ? errno : EIO;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

// "dir/name.pdf" → "dir/.XXXXXX": in the same directory, so the rename
// cannot cross file systems, and a short name, so that a target whose name
// is as long as the file system allows still gets a temporary file.
std::string temporary_name(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string dir =
      slash == std::string::npos ? "" : path.substr(0, slash + 1);
  return dir + ".XXXXXX";
}

// A symbolic link is written through, as a shell's ">" would: the file it
// points to is replaced and the link stays. A dangling link names the file
// to create.
std::string written_path(const std::string& path) {
  struct stat link;
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  if (!error) return real.string();
  std::vector<char> target(static_cast<std::size_t>(link.st_size) + 1, '\0');
  const ssize_t length = readlink(path.c_str(), target.data(), target.size());
  if (length <= 0) return path;
  std::string written(target.data(), static_cast<std::size_t>(length));
  if (written.front() == '/') return written;
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? written
                                    : path.substr(0, slash + 1) + written;
}

std::string failure(const std::string& path, const char* what, int error) {
  return "cannot write " + path + ": " + what +
         (error ? std::string(": ") + std::strerror(error) : "");
}

// The new file gets the permissions any newly created file would.
void use_default_mode(int fd) {
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

}  // namespace

std::string write_pdf(const std::string& requested, PageSize first_page,
                      const std::function<void(cairo_surface_t*)>& draw_pages) {
  if (requested.empty() || requested.back() == '/')
    return "cannot write \"" + requested + "\": not a file name";
  const std::string path = written_path(requested);
  // Renaming over a directory or a device would replace it, not write to it.
  struct stat existing;
  if (stat(path.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode))
      return "cannot write " + path + ": it exists and is not a regular file";
    // The rename would replace even a file that ">" could not write.
    if (access(path.c_str(), W_OK) != 0)
      return failure(path, "the file may not be written", errno);
  }
  std::string temp = temporary_name(path);
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  // No ending signal may fall between creating the file and guarding it.
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, signal);
  sigprocmask(SIG_BLOCK, &ending, &before);
  const int fd = mkstemp(name.data());
  const int create_error = errno;
  temp.assign(name.data());
  std::optional<TemporaryFileGuard> guard;
  if (fd >= 0) guard.emplace(temp);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (fd < 0) return failure(path, "cannot create a file there", create_error);
  use_default_mode(fd);

  Stream stream{fdopen(fd, "wb")};
  if (stream.file == nullptr) {
    const int error = errno;
    close(fd);
    unlink(temp.c_str());
    return failure(path, "cannot open the new file", error);
  }

  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      write_to, &stream, first_page.width_mm * kPointsPerMm,
      first_page.height_mm * kPointsPerMm);
  draw_pages(surface);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);

  std::string problem;
  if (status != CAIRO_STATUS_SUCCESS)
    problem = failure(path, cairo_status_to_string(status), stream.error);
  if (std::fflush(stream.file) != 0 && problem.empty())
    problem = failure(path, "cannot finish the file", errno);
  if (fsync(fileno(stream.file)) != 0 && problem.empty())
    problem = failure(path, "cannot finish the file", errno);
  if (std::fclose(stream.file) != 0 && problem.empty())
    problem = failure(path, "cannot close the file", errno);
  if (problem.empty() && std::rename(temp.c_str(), path.c_str()) != 0)
    problem = failure(path, "cannot put the file in place", errno);
  if (!problem.empty()) unlink(temp.c_str());
  return problem;
}

}  // namespace print
