#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// 8-bit colour, the texture's own channel format.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Color32, Color32) = default;
};

// Colour with four channels in 0..1. An 8-bit channel converts to a float and
// back exactly (v / 255 and round(f * 255)).
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Color, Color) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    static Color From(Color32 c) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
    Color32 To32() const { return {Channel(r), Channel(g), Channel(b), Channel(a)}; }

    static std::uint8_t Channel(float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
};

}  // namespace engine
