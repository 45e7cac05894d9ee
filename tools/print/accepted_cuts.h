// The accepted cuts of every net, as edge numbers, from the program's own
// answer data.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace print {

inline constexpr int kPatternsPerNet = 4;

// The edges one accepted pattern cuts, in increasing order.
using EdgeNumbers = std::vector<int>;

// Net n's patterns are row n − 1, in the answer data's order. Throws
// std::logic_error on a pattern that is not twelve "0"/"1" characters.
std::vector<std::array<EdgeNumbers, kPatternsPerNet>> accepted_cuts();

// "1, 2, 3, 4, 7, 8, 9".
std::string listed(const EdgeNumbers& edges);

}  // namespace print
