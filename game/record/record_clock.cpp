// The record's clocks, from the C library: POSIX, or the Windows C runtime.
#include "game/record/record_clock.h"

#include <ctime>

#include "game/record/record_line.h"

namespace record {

namespace {

// 2000-01-01T00:00:00Z as seconds since 1970.
constexpr std::time_t kScriptEpoch = 946684800;

}  // namespace

std::string local_time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
  std::tm copy = local;
  const long offset = static_cast<long>(_mkgmtime(&copy) - now);
#else
  localtime_r(&now, &local);
  const long offset = local.tm_gmtoff;
#endif
  return time_text(local, offset);
}

std::string script_time(std::chrono::nanoseconds at) {
  const std::time_t moment =
      kScriptEpoch +
      static_cast<std::time_t>(
          std::chrono::duration_cast<std::chrono::seconds>(at).count());
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &moment);
#else
  gmtime_r(&moment, &utc);
#endif
  return time_text(utc, 0);
}

}  // namespace record
