// Shell runs, temporary directories and PPM pages for the print tests.
#include "tests/print/pdf_tools.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace print_test {

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string print_tool() { return CUBENETS_PRINT_TOOL; }
std::string pdftoppm_tool() { return CUBENETS_PDFTOPPM; }
std::string pdftotext_tool() { return CUBENETS_PDFTOTEXT; }
std::string pdffonts_tool() { return CUBENETS_PDFFONTS; }
std::string pdfinfo_tool() { return CUBENETS_PDFINFO; }

std::string shell_quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

Run run_in(const std::string& dir, const std::string& command) {
  const std::string scratch = make_temp_dir();
  const std::string out = scratch + "/out";
  const std::string err = scratch + "/err";
  const std::string line = "cd " + shell_quoted(dir) + " && " + command + " >" +
                           shell_quoted(out) + " 2>" + shell_quoted(err);
  const int raw = std::system(line.c_str());
  Run run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  remove_tree(scratch);
  return run;
}

Run run_print(const std::string& dir, const std::vector<std::string>& args) {
  std::string command = shell_quoted(print_tool());
  for (const std::string& a : args) command += " " + shell_quoted(a);
  return run_in(dir, command);
}

std::string make_temp_dir() {
  std::string name =
      (std::filesystem::temp_directory_path() / "cubenets-print-XXXXXX")
          .string();
  if (mkdtemp(name.data()) == nullptr) return {};
  return name;
}

void remove_tree(const std::string& dir) {
  std::error_code ignored;
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(dir, ignored);
}

std::vector<std::string> files_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<Image> render_page(const std::string& pdf, int page, int dpi,
                                 std::string& error) {
  const std::string dir = make_temp_dir();
  const std::string p = std::to_string(page);
  const Run run =
      run_in(dir, shell_quoted(pdftoppm_tool()) + " -r " + std::to_string(dpi) +
                      " -f " + p + " -l " + p + " -singlefile " +
                      shell_quoted(pdf) + " page");
  const std::string data = slurp(dir + "/page.ppm");
  remove_tree(dir);
  if (run.status != 0) {
    error = "pdftoppm failed with status " + std::to_string(run.status) + ": " +
            run.stderr_text;
    return std::nullopt;
  }
  error = "pdftoppm wrote no 8-bit PPM";

  // P6, width, height, 255, one whitespace, then the pixels.
  std::istringstream header(data);
  std::string magic;
  int width = 0, height = 0, max = 0;
  header >> magic >> width >> height >> max;
  if (magic != "P6" || max != 255 || width <= 0 || height <= 0)
    return std::nullopt;
  const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
  const std::size_t count = static_cast<std::size_t>(width) * height;
  if (data.size() < start + 3 * count) return std::nullopt;
  Image image{width, height, {}};
  image.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    image.pixels[i] = {static_cast<std::uint8_t>(data[start + 3 * i]),
                       static_cast<std::uint8_t>(data[start + 3 * i + 1]),
                       static_cast<std::uint8_t>(data[start + 3 * i + 2])};
  error.clear();
  return image;
}

}  // namespace print_test
