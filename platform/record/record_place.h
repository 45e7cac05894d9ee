// Where the class record lives on this machine: the user's data folder.
#pragma once

#include <optional>
#include <string>

namespace platform {

// $XDG_DATA_HOME/cubenets/record.csv (~/.local/share/cubenets/record.csv
// when it is unset or not absolute), or on Windows
// %APPDATA%\cubenets\record.csv; nothing and `why` when the environment
// names no such folder. UTF-8.
std::optional<std::string> default_record_path(std::string& why);

// Makes the folders the file at `path` goes in; false and `why` when one
// cannot be made.
bool make_record_folder(const std::string& path, std::string& why);

}  // namespace platform
