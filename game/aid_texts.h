// The learning aids' texts with their numbers put in.
#pragma once

#include <string>
#include <string_view>

namespace game {

// The Shift_JIS or UTF-8 text with its '#' replaced by the decimal digits
// of `number`. '#' (0x23) is below every Shift_JIS trail byte and every
// byte of a UTF-8 sequence, so it is never part of a longer character.
std::string with_number(std::string_view sjis, int number);

}  // namespace game
