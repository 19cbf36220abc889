#include "shell/RateButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UI.h"
#include "sound/SoundManager.h"

namespace game {

void RateButton::Start() {
    if (_rateButton != nullptr) {
        _rateButton->AddListener([this] { RateApp(); });
    }
}

void RateButton::RateApp() {
    SoundManager::PlayIn(scene(), "Menu");
    if (_rateGamePanel != nullptr) {
        _rateGamePanel->SetActive(true);
    }
}

}  // namespace game
