// The PDF's temporary file, cairo's stream into it, and the final rename.
#include "tools/print/pdf_file.h"

#include <cairo-pdf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// "dir/name.pdf" → "dir/.name.pdf.XXXXXX", in the same directory so the
// rename cannot cross file systems.
std::string temporary_name(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string dir =
      slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name =
      slash == std::string::npos ? path : path.substr(slash + 1);
  return dir + "." + name + ".XXXXXX";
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

std::string write_pdf(const std::string& path, PageSize first_page,
                      const std::function<void(cairo_surface_t*)>& draw_pages) {
  if (path.empty() || path.back() == '/')
    return "cannot write \"" + path + "\": not a file name";
  // Renaming over a directory or a device would replace it, not write to it.
  struct stat existing;
  if (stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    return "cannot write " + path + ": it exists and is not a regular file";
  std::string temp = temporary_name(path);
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return failure(path, "cannot create a file there", errno);
  temp.assign(name.data());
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
