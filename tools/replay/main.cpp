// cubenets-replay [--aids] [--kana] SCRIPT: the command line around a run.
//
// Runs the program on the headless backend, fed by the script, writing
// pages and variables where the script asks. The options are the program's
// own (game/options.h).
//
// Exit status: 0 when the script ran out while the program waited for
// input, or the program ended; 1 when an output could not be written while
// running; 2 for a usage error, an unreadable script or a malformed one
// (refused before the program starts, every bad line named).
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/version.h"
#include "game/options.h"
#include "platform/standard_streams.h"
#include "tools/replay/file_sink.h"
#include "tools/replay/run.h"
#include "tools/replay/script.h"

namespace {

constexpr int kStatusOk = 0;
constexpr int kStatusOutputFailed = 1;
constexpr int kStatusRefused = 2;

constexpr std::string_view kUsage =
    "usage: cubenets-replay SCRIPT\n"
    "       cubenets-replay [--aids] [--kana] [--reduced-motion]\n"
    "                       [--scan[=SECONDS]] SCRIPT\n"
    "Runs the program without a window, fed by the lines of SCRIPT\n"
    "(click, press, release, move, wait, key, page, png, page-after,\n"
    "png-after, vars, close); see docs/replay.md. --version prints the\n"
    "version. The options are the program's:\n";

int refuse(const std::vector<replay::ScriptError>& errors,
           std::string_view script_name) {
  for (const replay::ScriptError& error : errors)
    std::cerr << replay::located(script_name, error.line_number, error.message)
              << '\n';
  return kStatusRefused;
}

struct ScriptText {
  std::string text;
  bool too_large = false;  // more than kScriptSizeLimit bytes: not read on
};

// The whole file, read no further than one byte past the size limit (so an
// endless source such as /dev/zero ends); nothing (errno set) when it cannot
// be read, a folder included.
std::optional<ScriptText> read_script(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  ScriptText script;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) {
    script.text.append(buffer, n);
    if (script.text.size() > replay::kScriptSizeLimit) {
      script.too_large = true;
      break;
    }
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    errno = error;
    return std::nullopt;
  }
  return script;
}

}  // namespace

int main(int argc, char** argv) {
  platform::open_closed_standard_streams();
  // Past the file size limit a write fails (and is reported) instead of
  // killing the tool.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc == 2 && (std::string_view(argv[1]) == "--help" ||
                    std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage << game::kOptionHelp;
    return kStatusOk;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << "cubenets-replay " << app::kVersion << '\n';
    return kStatusOk;
  }
  // The program's options, then the script. A script whose name starts
  // with "-" is given as ./-name.
  game::Options options;
  std::vector<std::string_view> scripts;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool known = arg == "--help" || arg == "-h" || arg == "--version";
    if (arg.size() > 1 && arg.starts_with("-") && !known) {
      if (game::set_option(arg, options)) continue;
      std::cerr << "cubenets-replay: unknown option \"" << arg
                << "\" (usage: cubenets-replay [--aids] [--kana] "
                   "[--reduced-motion] [--scan[=SECONDS]] SCRIPT)\n";
      return kStatusRefused;
    }
    scripts.push_back(arg);
  }
  const bool flag_left = !scripts.empty() && scripts.front().size() > 1 &&
                         scripts.front().starts_with("-");
  if (scripts.size() != 1 || flag_left) {
    std::cerr << kUsage << game::kOptionHelp;
    return kStatusRefused;
  }
  const std::string script_name(scripts.front());

  std::optional<ScriptText> text = read_script(script_name);
  if (!text) {
    std::cerr << "cubenets-replay: cannot read "
              << replay::quoted(script_name, std::string::npos) << ": "
              << std::strerror(errno) << '\n';
    return kStatusRefused;
  }
  if (text->too_large) {
    std::cerr << "cubenets-replay: "
              << replay::quoted(script_name, std::string::npos)
              << " is larger than " << replay::kScriptSizeLimit
              << " bytes: refused\n";
    return kStatusRefused;
  }

  replay::ParsedScript script = replay::parse_script(text->text);
  if (!script.ok()) return refuse(script.errors, script_name);
  std::vector<replay::ScriptError> unwritable =
      replay::check_output_files(script.lines);
  if (!unwritable.empty()) return refuse(unwritable, script_name);

  replay::FileSink sink;
  replay::RunResult result = replay::run_script(script.lines, sink, options);
  switch (result.ending) {
    case replay::Ending::OutputFailed:
      std::cerr << replay::located(script_name, result.failed_line,
                                   result.reason)
                << '\n';
      return kStatusOutputFailed;
    case replay::Ending::ProgramEnded:
      if (result.unreached_line != 0)
        std::cerr << replay::located(script_name, result.unreached_line,
                                     "not reached: the program had ended")
                  << '\n';
      return kStatusOk;
    case replay::Ending::ScriptFinished:
      return kStatusOk;
  }
  return kStatusOk;
}
