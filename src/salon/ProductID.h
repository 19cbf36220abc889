#pragma once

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

// The value's name, which is also its region tag. A value outside the
// enumeration has no name: "" (and no face region carries an empty tag for it,
// see the paint layers).
constexpr std::string_view ProductIDName(ProductID id) {
    switch (id) {
        case ProductID::Blush:
            return "Blush";
        case ProductID::Eyebrows:
            return "Eyebrows";
        case ProductID::Eyelashes:
            return "Eyelashes";
        case ProductID::Eyeliner:
            return "Eyeliner";
        case ProductID::Fard:
            return "Fard";
        case ProductID::Glitter:
            return "Glitter";
        case ProductID::Gloss:
            return "Gloss";
        case ProductID::Hair:
            return "Hair";
        case ProductID::Skintone:
            return "Skintone";
        case ProductID::Sticker:
            return "Sticker";
        case ProductID::Sparkle:
            return "Sparkle";
        case ProductID::Lipstick:
            return "Lipstick";
    }
    return "";
}

}  // namespace game
