#include "platform/core/Printable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

// The length of the UTF-8 sequence starting at `at`, or 0 when the bytes
// there are not one (overlong forms, surrogates and the C1 controls count as
// not printable).
std::size_t PrintableSequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    std::uint32_t code = 0;
    // 0xc0 and 0xc1 could only start overlong two-byte forms, so the range begins at 0xc2.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0u) != 0x80u) {
            return 0;
        }
        // Each continuation byte adds six bits: c3 a9 gives 3, then 3 * 64 + 0x29 = 0xe9.
        code = (code << 6) | (byte(at + i) & 0x3fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    const bool c1 = code >= 0x80 && code <= 0x9f;
    if (overlong || surrogate || c1 || code > 0x10ffff) {
        return 0;
    }
    return length;
}

// The bidirectional embedding, override and isolate controls: quoted raw,
// they turn the rest of a line around on the screen (a name that reads as
// another, a path whose end looks like its start).
bool IsBidiControl(std::uint32_t code) {
    return (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
}

std::uint32_t CodePoint(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(sequence[i]); };
    std::uint32_t code = byte(0) & (sequence.size() == 2   ? 0x1fu
                                    : sequence.size() == 3 ? 0x0fu
                                                           : 0x07u);
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        code = (code << 6) | (byte(i) & 0x3fu);
    }
    return code;
}

void AppendEscaped(std::string& out, std::uint8_t byte) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0f]);
}

}  // namespace

std::string Printable(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 16);
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<std::uint8_t>(text[at]);
        std::size_t length = 1;
        if (byte >= 0x80) {
            length = PrintableSequence(text, at);
        }
        if (at + std::max<std::size_t>(length, 1) > maxBytes) {
            break;
        }
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f || length == 0) {
            AppendEscaped(out, byte);
            length = 1;
        } else if (length > 1 && IsBidiControl(CodePoint(text.substr(at, length)))) {
            char code[16];
            std::snprintf(code, sizeof code, "\\u%04x", CodePoint(text.substr(at, length)));
            out += code;
        } else {
            out.append(text.substr(at, length));
        }
        at += length;
    }
    if (at < text.size()) {
        out += "... (" + std::to_string(text.size() - at) + " more bytes)";
    }
    return out;
}

}  // namespace engine
