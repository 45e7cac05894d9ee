// The learning aids' texts with their numbers put in.
#pragma once

#include <string>
#include <string_view>

namespace game {

// The Shift_JIS text with its '#' replaced by the decimal digits of
// `number`. '#' (0x23) is below every trail byte, so it is never part of a
// double-byte character.
std::string with_number(std::string_view sjis, int number);

}  // namespace game
