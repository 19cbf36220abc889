/*
 * Keeps the privacy consent in the settings store and opens the policy page. Both consent
 * functions accept a missing store: reading then answers no, and writing only logs. Opening a page
 * passes the address through its checks before the application is looked up, and every refusal
 * ends in a log line.
 */
#include "shell/PrivacyPage.h"

#include "platform/core/Engine.h"
#include "platform/device/Application.h"
#include "platform/storage/SettingsStore.h"
#include "salon/GameConfig.h"

namespace game {

bool PrivacyAccepted(engine::Engine& engine) {
    const auto* store = engine.services().Get<engine::SettingsStore>();
    // The default of 0 differs from kPrivacyAccepted (1), so a setting never written counts as not
    // accepted.
    return store != nullptr && store->GetInt(kPrivacySetting, 0) == kPrivacyAccepted;
}

void StorePrivacyAccepted(engine::Engine& engine) {
    auto* store = engine.services().Get<engine::SettingsStore>();
    if (store == nullptr) {
        engine.log().Write("No stored settings: the privacy consent is not kept for the next run");
        return;
    }
    if (!store->SetInt(kPrivacySetting, kPrivacyAccepted)) {
        engine.log().Warn(
            "The privacy consent could not be stored: it is asked for again next run");
    }
}

std::string PrivacyPageAddress(const GameConfig& config) {
    return config.privacyPageUrl;
}

void OpenPrivacyPage(engine::Engine& engine, GateStep gate) {
    const auto* config = engine.services().Get<GameConfig>();
    // Without a config service the address comes from a default-constructed GameConfig.
    const std::string address = PrivacyPageAddress(config != nullptr ? *config : GameConfig());
    if (address.empty()) {
        engine.log().Write("Privacy page not opened: no address is set (privacy.page_url)");
        return;
    }
    // Set in code or read from the config, only a web page leaves the game
    // (the application would also open a store address).
    std::string why = "it is not a valid http or https address";
    // The order decides the logged reason: if the first check fails, the second is not run and
    // `why` keeps its preset text; otherwise IsOpenableAddress() can supply its own.
    if (!GameConfig::IsValidWebAddressSetting(address) ||
        !engine::Application::IsOpenableAddress(address, &why)) {
        engine.log().Warn("Privacy page not opened, " + why + ": \"" +
                          engine::Application::Printable(address) + "\"");
        return;
    }
    auto* app = engine.services().Get<engine::Application>();
    if (app == nullptr) {
        engine.log().Write("No application service: the privacy page cannot be opened");
        return;
    }
    // The gate step only selects the opener; the address checks above apply to both.
    if (gate == GateStep::Passed) {
        app->OpenURLPastGate(address);
    } else {
        app->OpenURL(address);
    }
}

}  // namespace game
