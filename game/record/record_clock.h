// The times the record writes: the local time now, or the replay's clock.
#pragma once

#include <chrono>
#include <string>

namespace record {

// The local time now, with its offset from UTC.
std::string local_time_now();

// 2000-01-01T00:00:00Z and the whole seconds of `at`: the replay's clock,
// the same for every run of a script.
std::string script_time(std::chrono::nanoseconds at);

}  // namespace record
