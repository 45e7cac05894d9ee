// Reading the command line: paper, square size, nets, pages, output file.
#include "tools/print/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "tools/print/cutout_layout.h"

namespace print {

namespace {

// Empty unless the whole text is one finite number: "40mm" stops before the end and is refused,
// and so are "inf" and "nan", which from_chars itself accepts.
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

// "2,5,7" → {2, 5, 7}; empty, with `error` set, when it is no such list.
std::vector<int> net_numbers(std::string_view list, std::string& error) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (true) {
    // Without a further comma, find gives npos and the minimum turns it into the list's end, so
    // the last item is cut like the others.
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string_view item = list.substr(start, comma - start);
    int number = 0;
    const auto [end, failed] =
        std::from_chars(item.data(), item.data() + item.size(), number);
    // The empty item catches "", "2,,5" and a trailing comma: after "2," the next start equals the
    // list's size, and the item there is empty.
    if (item.empty() || failed != std::errc() ||
        end != item.data() + item.size() || number < 1 || number > kNetCount) {
      error = "net list " + quoted(list) + ": " + quoted(item) +
              " is not a net number from 1 to 11";
      return {};
    }
    if (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) {
      error = "net list " + quoted(list) + " names net " +
              std::to_string(number) + " twice";
      return {};
    }
    numbers.push_back(number);
    if (comma == list.size()) return numbers;
    start = comma + 1;
  }
}

// Matches the exact lower-case names. Languages::Both has no name here; it is what remains when no
// language option is given.
std::optional<Languages> languages_named(std::string_view name) {
  if (name == "ja") return Languages::JapaneseOnly;
  if (name == "en") return Languages::EnglishOnly;
  return std::nullopt;
}

// --help and --version answer wherever they stand before "--", even as
// the word after an option that takes a value, whatever else is given.
bool answer_asked(std::span<const std::string_view> args, Options& o) {
  for (const std::string_view arg : args) {
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") o.help = true;
    if (arg == "--version") o.version = true;
  }
  return o.help || o.version;
}

}  // namespace

std::string csv_beside(const std::string& pdf) {
  // The size test keeps a file named just ".pdf" from losing its whole name: it becomes
  // ".pdf.csv". The ending is compared with its case, so "a.PDF" gives "a.PDF.csv".
  if (pdf.size() > 4 && pdf.ends_with(".pdf"))
    return pdf.substr(0, pdf.size() - 4) + ".csv";
  return pdf + ".csv";
}

// Reads the arguments once, left to right, and returns at the first error found in the loop. Rules
// that depend on the whole line, such as which options go with --class, wait until after the loop
// because options come in any order. On an error the options may be half filled, so test `error`
// before using them.
ParsedOptions parse_options(std::span<const std::string_view> args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  if (answer_asked(args, o)) return parsed;
  bool have_output = false;
  bool output_option = false;
  std::string worksheet_option;  // the first that --class and --card refuse
  bool options_ended = false;
  std::string_view contents_option;
  std::string languages_option;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::optional<std::string_view> value;
    // Splits at the first '=' only, so --output=a=b.pdf names the file "a=b.pdf". After "--"
    // nothing is split, and a name may contain '='.
    if (!options_ended && arg.starts_with("--")) {
      if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    // The value after '=' comes first, even when empty; otherwise the next argument is consumed by
    // moving `i`, whatever it looks like, so "--output --paper" names a file "--paper". When it
    // returns nothing, `error` is already set and the caller only has to return.
    auto take_value = [&]() -> std::optional<std::string_view> {
      if (value) return value;
      if (i + 1 < args.size()) return args[++i];
      parsed.error = "option " + std::string(arg) + " needs a value";
      return std::nullopt;
    };
    auto no_value = [&] {
      if (value)
        parsed.error = "option " + std::string(arg) + " takes no value";
      return !value;
    };
    auto set_contents = [&](Contents contents) {
      if (worksheet_option.empty()) worksheet_option = arg;
      // Repeating the same option is accepted; only the other one of the pair conflicts.
      if (!contents_option.empty() && contents_option != arg) {
        parsed.error = std::string(contents_option) + " and " +
                       std::string(arg) + " cannot be given together";
        return false;
      }
      contents_option = arg;
      o.contents = contents;
      return true;
    };
    // --no-english is --lang ja: either, or both, but not with --lang en.
    auto set_languages = [&](Languages languages, const std::string& option) {
      // Compares the languages, not the spellings: --no-english after --lang ja passes, after
      // --lang en it is refused. The spelling last accepted is kept for the message.
      if (!languages_option.empty() && o.languages != languages) {
        parsed.error = languages_option;
        parsed.error += " and " + option + " cannot be given together";
        return false;
      }
      languages_option = option;
      o.languages = languages;
      return true;
    };

    // A lone "-" counts as a name, not an option: a record after --class or --card, otherwise an
    // output, which is refused at the end.
    if (options_ended || !arg.starts_with("-") || arg == "-") {
      if (o.document != Document::Worksheets) {
        o.records.emplace_back(arg);
        continue;
      }
      if (have_output) {
        parsed.error = "more than one output file given: " + quoted(o.output) +
                       " and " + quoted(arg);
        return parsed;
      }
      o.output = std::string(arg);
      have_output = true;
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "--class" || arg == "--card") {
      const Document document =
          arg == "--class" ? Document::ClassTable : Document::Cards;
      if (!no_value()) return parsed;
      // Giving the same option twice is accepted; only mixing the two is refused.
      if (o.document != Document::Worksheets && o.document != document) {
        parsed.error = "--class and --card cannot be given together";
        return parsed;
      }
      // A file named before the option is a record too.
      if (have_output && o.document == Document::Worksheets)
        o.records.push_back(o.output);
      if (o.document == Document::Worksheets && !output_option)
        o.output =
            std::string(document == Document::ClassTable ? kDefaultClassOutput
                                                         : kDefaultCardOutput);
      o.document = document;
    } else if (arg == "--output") {
      const auto name = take_value();
      if (!name) return parsed;
      o.output = std::string(*name);
      output_option = true;
    } else if (arg == "--paper") {
      const auto name = take_value();
      if (!name) return parsed;
      const auto paper = paper_named(*name);
      if (!paper) {
        parsed.error = "unknown paper size " + quoted(*name) + " (use " +
                       std::string(kPaperNames) + ")";
        return parsed;
      }
      o.paper = *paper;
    } else if (arg == "--square-mm") {
      // Only noted here, as --class or --card may still follow; the refusal comes after the loop.
      // The first such option is kept for the message.
      if (worksheet_option.empty()) worksheet_option = arg;
      const auto text = take_value();
      if (!text) return parsed;
      const auto mm = millimetres(*text);
      if (!mm) {
        parsed.error =
            "square size " + quoted(*text) + " is not a number of mm";
        return parsed;
      }
      // Zero and negative sizes end here too. Whether the squares fit is not decided here, since
      // --paper may still follow.
      if (*mm < kSmallestSquareMm) {
        parsed.error = "squares of " + std::string(*text) +
                       " mm are too small for children to fold; use at least " +
                       std::to_string(static_cast<int>(kSmallestSquareMm)) +
                       " mm";
        return parsed;
      }
      o.square_mm = *mm;
    } else if (arg == "--nets") {
      if (worksheet_option.empty()) worksheet_option = arg;
      const auto list = take_value();
      if (!list) return parsed;
      o.nets = net_numbers(*list, parsed.error);
      // An empty list can only mean a failure, with `error` set by net_numbers. A later --nets
      // replaces an earlier one.
      if (o.nets.empty()) return parsed;
    } else if (arg == "--answers-only") {
      if (!no_value() || !set_contents(Contents::AnswersOnly)) return parsed;
    } else if (arg == "--no-answers") {
      if (!no_value() || !set_contents(Contents::SheetsOnly)) return parsed;
    } else if (arg == "--lang") {
      const auto name = take_value();
      if (!name) return parsed;
      const auto languages = languages_named(*name);
      if (!languages) {
        parsed.error = "unknown language " + quoted(*name) +
                       " for the worksheets (they have " +
                       std::string(kLanguageNames) + ")";
        return parsed;
      }
      if (!set_languages(*languages, "--lang " + std::string(*name)))
        return parsed;
    } else if (arg == "--no-english") {
      if (!no_value() ||
          !set_languages(Languages::JapaneseOnly, std::string(arg)))
        return parsed;
    } else {
      parsed.error = "unknown option " + quoted(arg);
      return parsed;
    }
  }
  // Checked only now, because --output may stand before the --class or --card that makes it valid.
  if (o.document == Document::Worksheets && output_option) {
    parsed.error =
        "--output is for --class and --card; give the worksheets' "
        "PDF as OUTPUT.pdf";
    return parsed;
  }
  if (o.document != Document::Worksheets) {
    const std::string mode =
        o.document == Document::ClassTable ? "--class" : "--card";
    if (!worksheet_option.empty()) {
      parsed.error = worksheet_option + " is for the worksheets, not " + mode;
      return parsed;
    }
    if (o.records.empty()) {
      parsed.error = mode + " needs at least one record file (RECORD.csv)";
      return parsed;
    }
  }
  // Catches "-" whether it came as a bare name or through --output.
  if (o.output == "-") parsed.error = "the PDF must go to a file, not \"-\"";
  // Still empty only when --nets was not given, as a bad list has already returned. The default is
  // 1 to 11 in ascending order, while a given list keeps its own order.
  if (o.nets.empty())
    for (int n = 1; n <= kNetCount; ++n) o.nets.push_back(n);
  return parsed;
}

}  // namespace print
