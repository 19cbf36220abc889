/*
 * Advances a loading bar each frame and, on the frame it fills, hides the panel, asks for the
 * privacy consent if none is stored, and unmutes the music.
 */
#include "shell/LoadingPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "shell/PrivacyPage.h"
#include "shell/StartGame.h"
#include "sound/SoundManager.h"

namespace game {

void LoadingPanel::Update() {
    // Time multiplied by speed: on a slider from 0 to 100, a speed of 25 fills the bar in 4
    // seconds.
    _timerLoading += deltaTime() * _speedBoostLoading;
    _loadingScreen->SetValue(_timerLoading);
    if (_loadingScreen->value() < _loadingScreen->maxValue()) {
        return;
    }
    // Hiding the object does not end this call, so the steps below still run, once per fill.
    gameObject().SetActive(false);
    if (!PrivacyAccepted(engine())) {
        if (StartGame* start = scene().FindCached<StartGame>()) {
            start->OpenPolicyPanel();
        }
    }
    _timerLoading = 0;
    if (SoundManager* sound = SoundManager::SoundInstance(scene())) {
        sound->MusicMute(false);
    }
}

const engine::FieldTable* LoadingPanel::fields() const {
    using T = LoadingPanel;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("LoadingPanel")
            .Ref("_loadingScreen", &T::_loadingScreen)
            .Where([](const T& l, engine::FieldCheck& c) {
                if (l._speedBoostLoading <= 0) {
                    c.Fault("_speedBoostLoading is not positive: the bar would never fill");
                }
            });
    return &kFields;
}

}  // namespace game
