#include "shell/PrivacyPage.h"

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/GameConfig.h"
#include "platform/SettingsStore.h"

namespace game {

namespace {

// Until the game's settings carry the address, the page of the placeholder
// site (to be replaced for a release).
constexpr std::string_view kPlaceholderPage = "https://www.example.com/privacypolicy.html";

bool IsWebAddress(std::string_view address) {
    const auto startsWithNoCase = [&](std::string_view prefix) {
        if (address.size() < prefix.size()) {
            return false;
        }
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = address[i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    return startsWithNoCase("http:") || startsWithNoCase("https:");
}

}  // namespace

bool PrivacyAccepted(engine::Engine& engine) {
    const auto* store = engine.services().Get<engine::SettingsStore>();
    return store != nullptr && store->GetInt(kPrivacySetting, 0) == kPrivacyAccepted;
}

void StorePrivacyAccepted(engine::Engine& engine) {
    auto* store = engine.services().Get<engine::SettingsStore>();
    if (store == nullptr) {
        engine.log().Write("No stored settings: the privacy consent is not kept for the next run");
        return;
    }
    if (!store->SetInt(kPrivacySetting, kPrivacyAccepted)) {
        engine.log().Write(
            "The privacy consent could not be stored: it is asked for again next run");
    }
}

std::string PrivacyPageAddress(const engine::GameConfig& /*config*/) {
    return std::string(kPlaceholderPage);
}

void OpenPrivacyPage(engine::Engine& engine) {
    const auto* config = engine.services().Get<engine::GameConfig>();
    const std::string address =
        PrivacyPageAddress(config != nullptr ? *config : engine::GameConfig());
    if (address.empty()) {
        engine.log().Write("Privacy page not opened: no address is set (privacy.page_url)");
        return;
    }
    std::string why;
    if (!IsWebAddress(address)) {
        why = "it is not a web address";
    }
    if (!why.empty() || !engine::Application::IsOpenableAddress(address, &why)) {
        engine.log().Write("Privacy page not opened, " + why + ": \"" +
                           engine::Application::Printable(address) + "\"");
        return;
    }
    auto* app = engine.services().Get<engine::Application>();
    if (app == nullptr) {
        engine.log().Write("No application service: the privacy page cannot be opened");
        return;
    }
    app->OpenURL(address);
}

}  // namespace game
