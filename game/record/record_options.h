// The class record's options, read in one place for every program: the
// window's --record, --record=FILE, --record-name=NAME and --record-clear,
// the replay tool's --record=FILE and --record-name=NAME, the browser's
// ?record=1 and ?name=NAME.
#pragma once

#include <string>
#include <string_view>

namespace record {

struct RecordOptions {
  enum class Keep { Off, On };
  Keep keep = Keep::Off;  // --record, --record=FILE
  std::string file;       // --record=FILE; empty: the default place
  std::string name;       // --record-name=NAME; empty: no name
  bool named = false;     // --record-name was given
  bool clear = false;     // --record-clear
};

// Sets the option a command-line word names; false when it names none or
// its value is empty (--record= names no file).
bool set_record_option(std::string_view word, RecordOptions& options);

// The same from a page address's pairs: record=1, and name=NAME (empty:
// no name); false for any other name or value.
bool set_record_address_option(std::string_view name, std::string_view value,
                               RecordOptions& options);

// Why the options cannot go together, or empty: a name without a record.
std::string record_options_conflict(const RecordOptions& options);

// For usage lines.
inline constexpr std::string_view kRecordOptionHelp =
    "  --record[=FILE]   keep the class record: each answer and the start and\n"
    "                    end of the sitting, appended to FILE (a CSV file;\n"
    "                    see docs/record.md)\n"
    "  --record-name=NAME\n"
    "                    the child's name or seat number in every line\n";

}  // namespace record
