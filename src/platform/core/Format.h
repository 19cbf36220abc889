#pragma once

#include <charconv>
#include <string>

namespace engine {

// A number in the short default decimal form: the fewest digits that read
// back as the same value, no trailing zeros (2.0 -> "2", 2.5 -> "2.5").
inline std::string ShortNumber(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

inline std::string ShortNumber(float value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace engine
