#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game {

// The paint and item categories. A value's name is the tag carried by the
// collider of the matching face region ("Blush", "Eyeliner"...).
enum class ProductID : std::int32_t {
    Blush = 0,
    Eyebrows = 1,
    Eyelashes = 2,
    Eyeliner = 3,
    Fard = 4,
    Glitter = 5,
    Gloss = 6,
    Hair = 7,
    Skintone = 8,
    Sticker = 9,
    Sparkle = 10,
    Lipstick = 11,
};

// The values' names, in the order of the enumeration; a name is also the
// region tag of its face region.
inline constexpr std::array<std::string_view, 12> kProductIDNames{
    "Blush", "Eyebrows", "Eyelashes", "Eyeliner", "Fard",    "Glitter",
    "Gloss", "Hair",     "Skintone",  "Sticker",  "Sparkle", "Lipstick",
};

// The value's name. A value outside the enumeration has no name: "" (and no
// face region carries an empty tag for it, see the paint layers).
constexpr std::string_view ProductIDName(ProductID id) {
    const auto index = static_cast<std::size_t>(id);
    return index < kProductIDNames.size() ? kProductIDNames[index] : std::string_view{};
}

}  // namespace game
