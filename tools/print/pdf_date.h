// The PDF's dates from SOURCE_DATE_EPOCH, so that two builds of the same
// sources give the same bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace print {

// "1700000000" → "2023-11-14T22:13:20Z": whole seconds since 1970 in UTC,
// from 0 to the end of year 9999. Empty for anything else.
std::optional<std::string> iso_date_of_epoch(std::string_view seconds);

}  // namespace print
