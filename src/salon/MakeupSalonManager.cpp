#include "salon/MakeupSalonManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Application.h"
#include "platform/ui/UI.h"
#include "sound/SoundManager.h"

namespace game {

void MakeupSalonManager::Start() {
    application_ = engine().services().Get<engine::Application>();
    if (_yesButton != nullptr) {
        _yesButton->AddListener([this] {
            if (_soundManager != nullptr) {
                _soundManager->PlayButtonsSound("Menu", true);
            }
            if (application_ != nullptr) {
                application_->Quit();
            } else {
                engine().Quit();
            }
        });
    }
    if (_noButton != nullptr) {
        _noButton->AddListener([this] {
            if (_soundManager != nullptr) {
                _soundManager->PlayButtonsSound("Menu", true);
            }
            if (_exitPanel != nullptr) {
                _exitPanel->SetActive(false);
            }
        });
    }
    if (_rateButton != nullptr) {
        _rateButton->AddListener([this] { RateApp(); });
    }
}

void MakeupSalonManager::Update() {
    // Elsewhere the exit panel opens only through a control of the scene.
    if (!engine().input().GetBackKeyDown() || application_ == nullptr ||
        !application_->IsAndroid()) {
        return;
    }
    if (_soundManager != nullptr) {
        _soundManager->PlayButtonsSound("Menu", true);
    }
    if (_exitPanel != nullptr) {
        _exitPanel->SetActive(true);
    }
}

void MakeupSalonManager::RateApp() {
    if (_soundManager != nullptr) {
        _soundManager->PlayButtonsSound("Menu", true);
    }
    if (_rateGamePanel != nullptr) {
        _rateGamePanel->SetActive(true);
    }
}

void MakeupSalonManager::SetIsChanging(Category category, bool on) {
    if (on) {
        changing_ = category;
    } else if (changing_ == category) {
        changing_.reset();
    }
}

void MakeupSalonManager::NoElementsSelected() {
    for (engine::GameObject* shade : _shadeObject) {
        if (shade != nullptr) {
            shade->SetActive(false);
        }
    }
}

}  // namespace game
