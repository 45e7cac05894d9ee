// Shell runs, temporary directories and PPM pages for the print tests.
#include "tests/print/pdf_tools.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace print_test {

namespace {

// Runs command-line tools through the shell and turns what they leave behind into values the tests
// can compare. Commands pass through run_in, which sends both output streams to files in a scratch
// directory and reads them back with slurp. A page becomes pixels through pdftoppm and words
// through pdftotext, while page counts and sizes are searched for in pdfinfo's text. The PDFs made
// by worksheets_pdf are kept between calls, so tests asking for the same arguments share one file.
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

// Inside single quotes the shell expands nothing, so the quote itself is the one character needing
// care: it closes the string, adds an escaped quote and opens a new string. it's becomes
// 'it'\''s'.
std::string shell_quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// `command` goes to the shell unquoted, and the redirections added after it bind to its last
// simple command, so pass a single command with its arguments already quoted.
Run run_in(const std::string& dir, const std::string& command) {
  // The captured output lives outside `dir`, so a test that lists `dir` afterwards does not find
  // it there.
  const std::string scratch = make_temp_dir();
  const std::string out = scratch + "/out";
  const std::string err = scratch + "/err";
  const std::string line = "cd " + shell_quoted(dir) + " && " + command + " >" +
                           shell_quoted(out) + " 2>" + shell_quoted(err);
  const int raw = std::system(line.c_str());
  // system returns a wait status, which holds an exit code only after a normal exit; -1 stands for
  // the rest. The files must be read before the scratch directory goes.
  Run run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  remove_tree(scratch);
  return run;
}

// run_in changes directory first, so a relative tool path would be looked up from `dir`.
Run run_print(const std::string& dir, const std::vector<std::string>& args) {
  std::string command = shell_quoted(print_tool());
  for (const std::string& a : args) command += " " + shell_quoted(a);
  return run_in(dir, command);
}

std::string sheet_readers_missing() {
  for (const auto& [tool, name] : {std::pair{pdftoppm_tool(), "pdftoppm"},
                                   {pdftotext_tool(), "pdftotext"}})
    if (tool.empty())
      return std::string(name) +
             " (poppler-utils) is needed to read the sheets back";
  return {};
}

std::string worksheets_pdf(const std::vector<std::string>& args,
                           std::string& error) {
  // Owns the directories: being a static, it is destroyed at normal process exit, and the PDFs go
  // then.
  struct Made {
    std::map<std::vector<std::string>, std::string> dirs;
    ~Made() {
      for (const auto& [key, dir] : dirs) remove_tree(dir);
    }
  };
  static Made made;
  // The key is the whole list in order, so the same options in another order make a second PDF.
  if (!made.dirs.contains(args)) {
    const std::string dir = make_temp_dir();
    std::vector<std::string> with_output = args;
    with_output.push_back("sheets.pdf");
    const Run run = run_print(dir, with_output);
    // A failed run is not stored, so the next call with these arguments tries again.
    if (run.status != 0) {
      error = "cubenets-print failed: " + run.stderr_text;
      remove_tree(dir);
      return {};
    }
    made.dirs[args] = dir;
  }
  return made.dirs[args] + "/sheets.pdf";
}

std::string make_temp_dir() {
  std::string name =
      (std::filesystem::temp_directory_path() / "cubenets-print-XXXXXX")
          .string();
  // mkdtemp overwrites the six X's in place, so it needs a writable buffer. Failure gives an empty
  // string.
  if (mkdtemp(name.data()) == nullptr) return {};
  return name;
}

void remove_tree(const std::string& dir) {
  // The error_code overloads do not throw on a file system error, which matters in Made's
  // destructor. Entries cannot be removed from a directory without write permission, so the
  // owner's is restored first, on `dir` itself and not on those below it.
  std::error_code ignored;
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(dir, ignored);
}

std::vector<std::string> files_in(const std::string& dir) {
  std::vector<std::string> names;
  // Iteration order is unspecified, hence the sort. Subdirectories are listed by name but not
  // entered, and a directory that cannot be opened throws.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<Image> render_page(const std::string& pdf, int page, int dpi,
                                 std::string& error, Render render) {
  const std::string dir = make_temp_dir();
  const std::string p = std::to_string(page);
  const bool grey = render == Render::Grey;
  // -singlefile keeps the page number out of the file name, so it is known beforehand. The command
  // runs in the temporary directory, so `pdf` has to be an absolute path.
  const Run run =
      run_in(dir, shell_quoted(pdftoppm_tool()) + (grey ? " -gray" : "") +
                      " -r " + std::to_string(dpi) + " -f " + p + " -l " + p +
                      " -singlefile " + shell_quoted(pdf) + " page");
  const std::string data = slurp(dir + (grey ? "/page.pgm" : "/page.ppm"));
  remove_tree(dir);
  if (run.status != 0) {
    error = "pdftoppm failed with status " + std::to_string(run.status) + ": " +
            run.stderr_text;
    return std::nullopt;
  }
  // Set ahead for the early returns below and cleared once the pixels are in.
  error = "pdftoppm wrote no 8-bit PPM";

  // P6 (or P5), width, height, 255, one whitespace, then the pixels.
  std::istringstream header(data);
  std::string magic;
  int width = 0, height = 0, max = 0;
  header >> magic >> width >> height >> max;
  if (magic != (grey ? "P5" : "P6") || max != 255 || width <= 0 || height <= 0)
    return std::nullopt;
  // The pixels start one byte past the 255. For "P6\n2 1\n255\n" tellg gives 10 and start is 11.
  // Skipping whitespace with >> instead could swallow pixels whose value is that of a space or
  // newline.
  const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
  const std::size_t count = static_cast<std::size_t>(width) * height;
  const std::size_t channels = grey ? 1 : 3;
  // byte() checks no bounds, so a short file has to be refused here.
  if (data.size() < start + channels * count) return std::nullopt;
  Image image{width, height, {}};
  image.pixels.resize(count);
  // Plain char may be signed; the cast brings each byte back to 0 to 255.
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint8_t>(data[start + i]);
  };
  for (std::size_t i = 0; i < count; ++i)
    image.pixels[i] = grey ? Rgb{byte(i), byte(i), byte(i)}
                           : Rgb{byte(3 * i), byte(3 * i + 1), byte(3 * i + 2)};
  error.clear();
  return image;
}

std::vector<Word> words_on(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  const Run run =
      run_in("/", shell_quoted(pdftotext_tool()) + " -bbox -f " + p + " -l " +
                      p + " " + shell_quoted(pdf) + " -");
  if (run.status != 0) return {};
  // The text group can stop at the first < because a < within a word arrives as an entity.
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<Word> words;
  for (auto it = std::sregex_iterator(run.stdout_text.begin(),
                                      run.stdout_text.end(), word);
       it != std::sregex_iterator(); ++it) {
    std::string text = (*it)[5];
    for (const auto& [entity, plain] : {std::pair{"&amp;", "&"},
                                        {"&lt;", "<"},
                                        {"&gt;", ">"},
                                        {"&quot;", "\""}})
      for (std::size_t at = 0; (at = text.find(entity)) != std::string::npos;)
        text.replace(at, std::string_view(entity).size(), plain);
    words.push_back({text, std::stod((*it)[1]), std::stod((*it)[2]),
                     std::stod((*it)[3]), std::stod((*it)[4])});
  }
  return words;
}

int page_count(const std::string& pdf) {
  const Run run =
      run_in("/", shell_quoted(pdfinfo_tool()) + " " + shell_quoted(pdf));
  std::smatch m;
  static const std::regex pages(R"(Pages:\s+(\d+))");
  if (run.status != 0 || !std::regex_search(run.stdout_text, m, pages))
    return 0;
  return std::stoi(m[1]);
}

PageBox page_box(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  const Run run = run_in("/", shell_quoted(pdfinfo_tool()) + " -f " + p +
                                  " -l " + p + " " + shell_quoted(pdf));
  std::smatch m;
  // Starting at "size:" skips the page number pdfinfo prints before it under -f and -l. The "File
  // size:" line does not match, as it lacks the " x " and "pts".
  static const std::regex size(R"(size:\s+([0-9.]+) x ([0-9.]+) pts)");
  if (run.status != 0 || !std::regex_search(run.stdout_text, m, size))
    return {};
  return {std::stod(m[1]), std::stod(m[2])};
}

}  // namespace print_test
