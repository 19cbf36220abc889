#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text that came from outside the game (a script line, an address from the
// promotion server, a settings key) made safe to quote in a message: control
// characters, NUL bytes, DEL, the C1 controls and bytes that are not UTF-8
// are written as \xNN (a backslash as \\), so a quote can neither end early
// (a NUL cut "frames 1\0garbage" to a valid-looking "frames 1") nor send
// escape sequences to a terminal. A quote longer than `maxBytes` of input is
// cut at a character boundary and ends with "... (N more bytes)".
inline constexpr std::size_t kPrintableMaxBytes = 200;
std::string Printable(std::string_view text, std::size_t maxBytes = kPrintableMaxBytes);

}  // namespace engine
