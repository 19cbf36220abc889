#include "salon/MakeupSalonManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/device/Application.h"
#include "platform/ui/AnimationFields.h"
#include "platform/ui/UI.h"
#include "platform/world/BoxCollider2D.h"
#include "salon/ColourEntry.h"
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
        // No store to rate the game in: the button is not offered.
        if (application_ != nullptr && !application_->CanOpenStore()) {
            _rateButton->gameObject().SetActive(false);
        }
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

const engine::FieldTable* MakeupSalonManager::fields() const {
    using T = MakeupSalonManager;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("MakeupSalonManager")
            .Optional("_pickButtons", &T::_pickButtons)
            .Optional("_regionColliders", &T::_regionColliders)
            .Where([](const T& s, engine::FieldCheck& c) {
                for (const CategoryRow& row : kCategories) {
                    if (row.panelField.empty()) {
                        continue;
                    }
                    const engine::GameObject* panel = s._pickButtons[row.category];
                    if (!row.playsPanelClip) {
                        c.Ref(row.panelField, panel);
                    } else if (const engine::Animation* a =
                                   engine::AnimationOf(c, row.panelField, panel)) {
                        engine::CheckDefaultClip(c, row.panelField, *a);
                    }
                }
                // The painted regions: tagged with the name their layers look for.
                for (const CategoryRow& row : kCategories) {
                    const engine::BoxCollider2D* region = s._regionColliders[row.category];
                    if (!row.regionField.empty() && c.Ref(row.regionField, region) &&
                        region->tag() != row.regionTag) {
                        c.FaultAt(region->gameObject(),
                                  "the face region " + std::string(row.regionField) +
                                      " is tagged \"" + region->tag() + "\", \"" +
                                      std::string(row.regionTag) + "\" expected");
                    }
                }
            })
            .List("_shadeObject", &T::_shadeObject)
            .Where([](const T& s, engine::FieldCheck& c) {
                for (const CategoryRow& row : kCategories) {
                    if (!row.usedField.empty()) {
                        c.AllCarry<ColourEntry>(row.usedField, s.UsedEntries(row.category),
                                                "colour entry");
                    }
                }
            })
            .Ref("_exitPanel", &T::_exitPanel)
            .Ref("_yesButton", &T::_yesButton)
            .Ref("_noButton", &T::_noButton)
            .Ref("_rateButton", &T::_rateButton)
            .Ref("_rateGamePanel", &T::_rateGamePanel)
            .Ref("_soundManager", &T::_soundManager)
            .ShowsEach([](const T& m, engine::FieldShow& out) {
                for (const CategoryRow& row : kCategories) {
                    out.Put(row.changingFlag, m.IsChanging(row.category));
                }
            })
            .Shows("StoneTutorial", &T::StoneTutorial);
    return &kFields;
}

}  // namespace game
