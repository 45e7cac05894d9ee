// Text as a message line shows it: every character that would not show, or
// would change how a terminal shows the rest, written as a visible escape.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace screen {

// Printable ASCII and valid UTF-8 of printable characters (Japanese among
// them) pass unchanged; a backslash stays as it is. The rest becomes:
//   \t \r     tab and carriage return;
//   \xHH      any other C0 control (\x00-\x1f), DEL (\x7f), and each byte
//             that is not part of valid UTF-8 (a lone \x9b, an overlong or
//             surrogate form, a cut-off character);
//   \uHHHH    a C1 control (U+0080-U+009F) written in UTF-8, and the
//             invisible format characters: the bidirectional controls
//             (U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069), the
//             zero-width ones (U+200B-U+200D, U+2060-U+2064, U+FEFF), the
//             line and paragraph separators (U+2028, U+2029) and the
//             interlinear annotation marks (U+FFF9-U+FFFB).
// At most `limit` characters are shown (an escape is one); when more
// follow, "..." ends the text.
std::string visible_text(std::string_view text,
                         std::size_t limit = std::string_view::npos);

}  // namespace screen
