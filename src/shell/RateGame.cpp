/*
 * Handles the two answers of the rate panel. Confirming sounds "Select" and hands the store
 * address to the application, while cancelling sounds "Menu" and hides this object.
 */
#include "shell/RateGame.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/device/Application.h"
#include "platform/ui/UI.h"
#include "sound/SoundManager.h"

namespace game {

void RateGame::Start() {
    if (_confirmRateGame != nullptr) {
        _confirmRateGame->AddListener([this] { RateGameAction(); });
    }
    if (_cancelRateGame != nullptr) {
        _cancelRateGame->AddListener([this] { CancelGameAction(); });
    }
}

void RateGame::RateGameAction() {
    SoundManager::PlayIn(scene(), "Select");
    engine::Application* app = engine().services().Get<engine::Application>();
    // Without an application there is no package identifier and no opener, so the click ends in a
    // log line and the panel stays up.
    if (app == nullptr) {
        engine().log().Write("Rate: no application here to open the store page.");
        return;
    }
    app->OpenURL(StoreAddress(app->PackageIdentifier()));
}

void RateGame::CancelGameAction() {
    SoundManager::PlayIn(scene(), "Menu");
    // Hides the object this behaviour sits on, so it must be attached to the panel itself.
    gameObject().SetActive(false);
}

const engine::FieldTable* RateGame::fields() const {
    using T = RateGame;
    static const engine::Fields<T> kFields = engine::Fields<T>("RateGame")
                                                 .Ref("_confirmRateGame", &T::_confirmRateGame)
                                                 .Ref("_cancelRateGame", &T::_cancelRateGame)
                                                 .Optional("_soundManager", &T::_soundManager);
    return &kFields;
}

}  // namespace game
