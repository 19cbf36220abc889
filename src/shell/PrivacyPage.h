#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
}  // namespace engine

namespace game {

struct GameConfig;

// The privacy consent, kept between runs: the stored setting "Privacy" is 1
// once the player has accepted the privacy policy; any other value, or none,
// means not accepted.
inline constexpr std::string_view kPrivacySetting = "Privacy";
inline constexpr int kPrivacyAccepted = 1;

// Whether the player has accepted; false without a settings store.
bool PrivacyAccepted(engine::Engine& engine);
// Stores the consent for good. Without a settings store, or when storage
// fails, a log line says that it will be asked for again next run.
void StorePrivacyAccepted(engine::Engine& engine);

// The address of the privacy-policy page: the setting privacy.page_url
// (empty: no page is set). Read in this one place.
std::string PrivacyPageAddress(const GameConfig& config);

// Whether the grown-ups gate is still to be asked, or was passed on the way
// to the screen that opens the page.
enum class GateStep { Ask, Passed };

// Opens the privacy-policy page in the browser, behind the grown-ups gate.
// Only a web address (http or https with a host) leaves the game; an unset
// or other address, or no application service, is a log line.
void OpenPrivacyPage(engine::Engine& engine, GateStep gate = GateStep::Ask);

}  // namespace game
