#pragma once

// Who the program is: the names the engine is handed at start (the window's
// title, the photos' and the settings' places, the web requests' user agent).
// The engine itself names no product.
namespace app {

inline constexpr const char* kProductName = "Makeup Salon";  // window title, photo names
inline constexpr const char* kProgramName = "makeup-salon";  // messages before the window
inline constexpr const char* kUserAgent = "MakeupSalon/" SALON_VERSION;

}  // namespace app
