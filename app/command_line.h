// The command line of cubenets: the program's options (--aids, --kana) or
// none run the program; --help and --version answer and end; anything else
// is refused.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/options.h"

namespace app {

inline constexpr std::string_view kWindowUsage =
    "usage: cubenets [--help] [--version] [--aids] [--kana]";

enum class Request { Run, Help, Version, Refused };

struct CommandLine {
  Request request = Request::Run;
  std::string refusal;    // one line, when refused
  game::Options options;  // to run the program with
};

CommandLine read_command_line(std::span<const std::string_view> args);

}  // namespace app
