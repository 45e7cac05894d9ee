// What the program told the Recorder seam, as the record's row.
#pragma once

#include <string>
#include <string_view>

#include "screen/recorder.h"

namespace record {

// The row of `event` (with its line end), at `time`, under `name`.
std::string recorded_line(const screen::RecordedEvent& event,
                          std::string_view time, std::string_view name);

}  // namespace record
