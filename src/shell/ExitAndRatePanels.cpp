/*
 * Wires the salon's exit and rate buttons when the behaviour starts, then watches the back key
 * each frame. Every path sounds "Menu" first and then shows or hides a panel or quits. The
 * application service found in Start() is kept and serves the yes button, the store check and the
 * back-key check alike, so Start() has to run before any of them.
 */
#include "shell/ExitAndRatePanels.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/device/Application.h"
#include "platform/ui/UI.h"
#include "sound/SoundManager.h"

namespace game {

void ExitAndRatePanels::Start() {
    // Looked up before the buttons are bound, because the store check further down reads it at
    // once. The yes listener reads the member only when clicked.
    application_ = engine().services().Get<engine::Application>();
    if (_yesButton != nullptr) {
        _yesButton->AddListener([this] {
            PlayMenuSound();
            if (application_ != nullptr) {
                application_->Quit();
            } else {
                // Without an application service the engine itself is asked to quit, so the yes
                // button works on every backend.
                engine().Quit();
            }
        });
    }
    if (_noButton != nullptr) {
        _noButton->AddListener([this] {
            PlayMenuSound();
            if (_exitPanel != nullptr) {
                _exitPanel->SetActive(false);
            }
        });
    }
    if (_rateButton != nullptr) {
        _rateButton->AddListener([this] { RateApp(); });
        // No store to rate the game in: the button is not offered.
        if (application_ != nullptr && !application_->CanOpenStore()) {
            _rateButton->gameObject().SetActive(false);
        }
    }
}

// The key test comes first and the sound follows all three tests, so a frame without a press, or a
// device other than Android, stays silent.
void ExitAndRatePanels::Update() {
    // Elsewhere the exit panel opens only through a control of the scene.
    if (!engine().input().GetBackKeyDown() || application_ == nullptr ||
        !application_->IsAndroid()) {
        return;
    }
    PlayMenuSound();
    if (_exitPanel != nullptr) {
        _exitPanel->SetActive(true);
    }
}

void ExitAndRatePanels::RateApp() {
    PlayMenuSound();
    if (_rateGamePanel != nullptr) {
        _rateGamePanel->SetActive(true);
    }
}

const engine::FieldTable* ExitAndRatePanels::fields() const {
    using T = ExitAndRatePanels;
    static const engine::Fields<T> kFields = engine::Fields<T>("ExitAndRatePanels")
                                                 .Ref("_exitPanel", &T::_exitPanel)
                                                 .Ref("_yesButton", &T::_yesButton)
                                                 .Ref("_noButton", &T::_noButton)
                                                 .Ref("_rateButton", &T::_rateButton)
                                                 .Ref("_rateGamePanel", &T::_rateGamePanel)
                                                 .Ref("_soundManager", &T::_soundManager);
    return &kFields;
}

void ExitAndRatePanels::PlayMenuSound() {
    if (_soundManager != nullptr) {
        _soundManager->PlayButtonsSound("Menu", true);
    }
}

}  // namespace game
