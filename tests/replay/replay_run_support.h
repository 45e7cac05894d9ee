// Running the built cubenets-replay from tests, and reading its pages back.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "screen/page.h"

namespace replay_test {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Writes `script` to dir/name and runs the tool on it inside dir.
inline ToolRun run_tool(const std::filesystem::path& dir,
                        const std::string& name, const std::string& script) {
  std::ofstream(dir / name) << script;
  const std::string command = "cd '" + dir.string() + "' && '" +
                              std::string(REPLAY_TOOL) + "' '" + name +
                              "' 2>stderr.txt";
  ToolRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    run.out.append(buffer.data(), n);
  int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(dir / "stderr.txt", std::ios::binary);
  run.err.assign(std::istreambuf_iterator<char>(err), {});
  return run;
}

// Reads a page written by `page` or `page-after`; false when the file is
// not a 640 × 480 PGM with maxval 15.
inline bool read_pgm(const std::filesystem::path& file, screen::Page& page) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const std::string header = "P5\n640 480\n15\n";
  if (bytes.size() != header.size() + page.pixels.size()) return false;
  if (bytes.compare(0, header.size(), header) != 0) return false;
  for (std::size_t i = 0; i < page.pixels.size(); ++i)
    page.pixels[i] = static_cast<std::uint8_t>(bytes[header.size() + i]);
  return true;
}

}  // namespace replay_test
