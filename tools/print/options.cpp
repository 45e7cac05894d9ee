// Reading the command line: paper, square size, output file.
#include "tools/print/options.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "tools/print/cutout_layout.h"

namespace print {

namespace {

std::optional<double> millimetres(std::string_view text) {
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

ParsedOptions parse_options(std::span<const std::string_view> args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  bool have_output = false;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::optional<std::string_view> value;
    if (!options_ended && arg.starts_with("--")) {
      if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    auto take_value = [&]() -> std::optional<std::string_view> {
      if (value) return value;
      if (i + 1 < args.size()) return args[++i];
      parsed.error = "option " + std::string(arg) + " needs a value";
      return std::nullopt;
    };

    if (options_ended || !arg.starts_with("-") || arg == "-") {
      if (have_output) {
        parsed.error = "more than one output file given: " + quoted(o.output) +
                       " and " + quoted(arg);
        return parsed;
      }
      o.output = std::string(arg);
      have_output = true;
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--paper") {
      const auto name = take_value();
      if (!name) return parsed;
      const auto paper = paper_named(*name);
      if (!paper) {
        parsed.error =
            "unknown paper size " + quoted(*name) + " (use a4 or letter)";
        return parsed;
      }
      o.paper = *paper;
    } else if (arg == "--square-mm") {
      const auto text = take_value();
      if (!text) return parsed;
      const auto mm = millimetres(*text);
      if (!mm) {
        parsed.error =
            "square size " + quoted(*text) + " is not a number of mm";
        return parsed;
      }
      if (*mm < kSmallestSquareMm) {
        parsed.error = "squares of " + std::string(*text) +
                       " mm are too small to fold; use at least 10 mm";
        return parsed;
      }
      o.square_mm = *mm;
    } else {
      parsed.error = "unknown option " + quoted(arg);
      return parsed;
    }
  }
  if (o.output == "-") parsed.error = "the PDF must go to a file, not \"-\"";
  return parsed;
}

}  // namespace print
