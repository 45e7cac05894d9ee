// Reading the class record's options.
#include "game/record/record_options.h"

namespace record {

namespace {

// Turns one command-line word or one page-address pair at a time into fields of a RecordOptions
// the caller keeps across calls. A later word overwrites what an earlier one set, and input a
// setter doesn't take returns false and leaves the options as they were. The conflict check
// belongs after the last word, since --record may follow --record-name.
constexpr std::string_view kFileWord = "--record=";
constexpr std::string_view kNameWord = "--record-name=";

}  // namespace

bool set_record_option(std::string_view word, RecordOptions& options) {
  if (word == "--record") {
    options.keep = RecordOptions::Keep::On;
  } else if (word.starts_with(kFileWord)) {
    const std::string_view file = word.substr(kFileWord.size());
    if (file.empty()) return false;
    options.keep = RecordOptions::Keep::On;
    options.file = std::string(file);
  } else if (word.starts_with(kNameWord)) {
    // An empty name is taken, unlike an empty file, and still counts as given.
    options.name = std::string(word.substr(kNameWord.size()));
    options.named = true;
  } else if (word == "--record-clear") {
    options.clear = true;
  } else {
    return false;
  }
  return true;
}

bool set_record_address_option(std::string_view name, std::string_view value,
                               RecordOptions& options) {
  if (name == "record" && value == "1") {
    options.keep = RecordOptions::Keep::On;
    return true;
  }
  if (name == "name") {
    options.name = std::string(value);
    options.named = true;
    return true;
  }
  return false;
}

std::string record_options_conflict(const RecordOptions& options) {
  // --record-clear also excuses a name without a record.
  if (options.named && options.keep == RecordOptions::Keep::Off &&
      !options.clear)
    return "--record-name names the child in a record: give --record too";
  return {};
}

}  // namespace record
