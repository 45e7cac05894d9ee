// The command line of cubenets: no options runs the program; --help and
// --version answer and end; anything else is refused.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace app {

inline constexpr std::string_view kWindowUsage =
    "usage: cubenets [--help] [--version]";

enum class Request { Run, Help, Version, Refused };

struct CommandLine {
  Request request = Request::Run;
  std::string refusal;  // one line, when refused
};

CommandLine read_command_line(std::span<const std::string_view> args);

}  // namespace app
