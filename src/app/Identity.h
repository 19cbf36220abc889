#pragma once

// Who the program is: the names the engine is handed at start (the window's
// title, the photos' and the settings' places, the web requests' user agent,
// the hidden files it writes before they take their names).
// The engine itself names no product.
#include "platform/core/Translations.h"

namespace app {

// The window's title (in the player's language) and the photos' names (as
// written).
inline constexpr const char* kProductName = engine::Translatable("Makeup Salon");
inline constexpr const char* kProgramName = "makeup-salon";  // messages before the window
inline constexpr const char* kUserAgent = "MakeupSalon/" SALON_VERSION;
// Files being written (settings, photos, screenshots, dumps) are named
// "<prefix><process id>.XXXXXX" until complete; earlier versions of the game
// used the same prefix, so what a killed run of theirs left is found too.
inline constexpr const char* kTempFilePrefix = ".salon-tmp.";

}  // namespace app
