// The tool's outputs: page files by their command, vars on standard output.
#pragma once

#include <vector>

#include "tools/replay/driver.h"
#include "tools/replay/script.h"

namespace replay {

class FileSink : public OutputSink {
 public:
  std::optional<std::string> write_page(const Line& line,
                                        const screen::Page& page) override;
  std::optional<std::string> write_vars(const Line& line,
                                        const std::string& text) override;
};

// Checks, before the program starts, that every FILE of the script can be
// written; one error per line whose file cannot.
std::vector<ScriptError> check_output_files(const std::vector<Line>& lines);

}  // namespace replay
