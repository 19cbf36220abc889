#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text that came from outside the game (a script line, an address from the
// promotion server, a settings key, a path, a language name, a parser's
// description of a file) made safe to quote in a message: control
// characters, NUL bytes, DEL, the C1 controls and bytes that are not UTF-8
// are written as \xNN (a backslash as \\), the bidirectional controls
// (U+202A to U+202E, U+2066 to U+2069) as \uNNNN. So a quote can neither end
// early (a NUL cut "frames 1\0garbage" to a valid-looking "frames 1"), nor
// split its line, send escape sequences to a terminal or turn the line
// around on the screen. A quote longer than `maxBytes` of input is cut at a
// character boundary and ends with "... (N more bytes)".
inline constexpr std::size_t kPrintableMaxBytes = 200;
std::string Printable(std::string_view text, std::size_t maxBytes = kPrintableMaxBytes);

}  // namespace engine
