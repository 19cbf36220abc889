/*
 * Binds one button to open the rate panel with a "Menu" sound, and hides that button where the
 * application reports that no store can be opened.
 */
#include "shell/RateButton.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/device/Application.h"
#include "platform/ui/UI.h"
#include "sound/SoundManager.h"

namespace game {

void RateButton::Start() {
    if (_rateButton != nullptr) {
        _rateButton->AddListener([this] { RateApp(); });
        // No store to rate the game in: the button is not offered.
        const engine::Application* app = engine().services().Get<engine::Application>();
        // With no application service the store check cannot be made, so the button stays visible.
        // Its click still works, since RateApp() uses only the scene's sound and the panel.
        if (app != nullptr && !app->CanOpenStore()) {
            _rateButton->gameObject().SetActive(false);
        }
    }
}

void RateButton::RateApp() {
    SoundManager::PlayIn(scene(), "Menu");
    if (_rateGamePanel != nullptr) {
        _rateGamePanel->SetActive(true);
    }
}

const engine::FieldTable* RateButton::fields() const {
    using T = RateButton;
    static const engine::Fields<T> kFields = engine::Fields<T>("RateButton")
                                                 .Ref("_rateButton", &T::_rateButton)
                                                 .Ref("_rateGamePanel", &T::_rateGamePanel);
    return &kFields;
}

}  // namespace game
