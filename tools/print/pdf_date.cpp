// Seconds since 1970 as an ISO 8601 date in UTC.
#include "tools/print/pdf_date.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace print {

namespace {

// 9999-12-31T23:59:59Z: the last date a PDF's four-digit year holds.
constexpr std::int64_t kLastSecond = 253402300799;

}  // namespace

std::optional<std::string> iso_date_of_epoch(std::string_view seconds) {
  std::int64_t value = 0;
  // The parse takes no leading blanks and no plus sign, and it stops at the first character that
  // is not a digit. "12x" therefore reads as 12 with `end` short of the input's end, which the
  // check below turns into an empty result.
  const auto [end, error] =
      std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
  if (seconds.empty() || error != std::errc() ||
      end != seconds.data() + seconds.size() || value < 0 ||
      value > kLastSecond)
    return std::nullopt;
  using namespace std::chrono;
  // Rounding down to a whole day leaves a remainder below 24 hours: 86399 gives day 0 and the
  // clock 23:59:59.
  const sys_seconds time{std::chrono::seconds{value}};
  const sys_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  // The range check keeps the year to four digits, so the text takes 20 characters and its
  // terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

}  // namespace print
