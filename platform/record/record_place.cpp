// The user's data folder, from the environment.
#include "platform/record/record_place.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "screen/visible_text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

namespace {

// Builds the record's default path from environment variables and makes the folders a record path
// needs. Paths enter and leave as UTF-8 strings and pass through char8_t, because a path built
// from plain char would be read in the code page on Windows. A missing variable or a folder that
// cannot be made is reported through the result and `why`.
std::filesystem::path from_utf8(const std::string& text) {
  return std::filesystem::path(std::u8string(
      reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string utf8_of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {reinterpret_cast<const char*>(text.data()), text.size()};
}

#ifdef _WIN32
// An environment variable as UTF-8, whatever the code page.
std::string environment(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  if (value == nullptr || *value == L'\0') return {};
  return utf8_of(std::filesystem::path(value));
}
#else
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}
#endif

}  // namespace

std::optional<std::string> default_record_path(std::string& why) {
#ifdef _WIN32
  const std::string data = environment(L"APPDATA");
  if (data.empty()) {
    why = "APPDATA names no folder for the record";
    return std::nullopt;
  }
  return utf8_of(from_utf8(data) / "cubenets" / "record.csv");
#else
  std::filesystem::path data = from_utf8(environment("XDG_DATA_HOME"));
  // Unset, empty and relative values all fail this test and fall back to HOME: with
  // XDG_DATA_HOME=data and HOME=/home/user the result is
  // /home/user/.local/share/cubenets/record.csv.
  if (!data.is_absolute()) {
    const std::string home = environment("HOME");
    if (home.empty()) {
      why = "neither XDG_DATA_HOME nor HOME names a folder for the record";
      return std::nullopt;
    }
    data = from_utf8(home) / ".local" / "share";
  }
  return utf8_of(data / "cubenets" / "record.csv");
#endif
}

bool make_record_folder(const std::string& path, std::string& why) {
  const std::filesystem::path folder = from_utf8(path).parent_path();
  // A bare name such as record.csv has no parent path and lands in the current folder, so there is
  // nothing to make.
  if (folder.empty()) return true;
  std::error_code error;
  // A folder that already exists is no error here, and the error_code overload hands back file
  // system failures instead of throwing them.
  std::filesystem::create_directories(folder, error);
  if (error) {
    why = "cannot make the folder \"" + screen::visible_text(utf8_of(folder)) +
          "\": " + error.message();
    return false;
  }
  return true;
}

}  // namespace platform
