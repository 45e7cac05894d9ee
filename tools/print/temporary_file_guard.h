// Removing the half-written temporary file when a signal ends the program.
#pragma once

#include <string>

namespace print {

// While a guard lives, SIGTERM, SIGINT and SIGHUP remove its file and then
// end the program as the signal would have. One guard at a time.
class TemporaryFileGuard {
 public:
  explicit TemporaryFileGuard(const std::string& path);
  ~TemporaryFileGuard();
  TemporaryFileGuard(const TemporaryFileGuard&) = delete;
  TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;
};

}  // namespace print
