#include "palettes/ColourPalette.h"

#include <string>

#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "sound/SoundManager.h"

namespace game {

void ColourPalette::Start() {
    const std::vector<engine::Button**> buttons = ButtonFields();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (engine::Button* button = *buttons[i]) {
            const auto contor = static_cast<std::int32_t>(i);
            button->AddListener([this, contor] { ActionButton(contor); });
        }
    }
}

void ColourPalette::ActionButton(std::int32_t contor) {
    // The entry is the one the salon lists for this button; a list that is
    // shorter than the palette, or an element without the palette's entry, is
    // a fault of the scene: say so and leave everything as it is.
    const MakeupSalonManager::EntryList& used = _makeupSalonManager->UsedEntries(rules_->category);
    ColourEntry* entry = nullptr;
    if (contor >= 0 && static_cast<std::size_t>(contor) < used.size() && used[contor] != nullptr) {
        entry = EntryOn(*used[contor]);
    }
    if (entry == nullptr) {
        engine().log().Write(std::string(rules_->className) + ": colour button " +
                             std::to_string(contor + 1) + " has no colour entry in the salon");
        return;
    }
    if (!entry->VideoLocked()) {
        Select(*entry, contor);
    } else {
        AskForTheVideo(*entry);
    }
}

void ColourPalette::Select(ColourEntry& entry, std::int32_t contor) {
    BrushTool* tool = Tool();
    const bool wasArmed = tool->ActivateBrush();
    _soundManager->PlayButtonsSound("Chose", true);
    if (!rules_->selectClipOnlyWhenArmed || wasArmed) {
        if (auto* animation = tool->gameObject().GetComponent<engine::Animation>()) {
            animation->Play(rules_->selectClip);
        }
    }
    Deselect();
    Arm();
    entry.SetIsChangingThis(true);
    entry.SetUsedThis(true);
    GiveTheToolItsEffect(contor);
    if (static_cast<std::size_t>(contor) < _usingObjectShade.size() &&
        _usingObjectShade[contor] != nullptr) {
        _usingObjectShade[contor]->SetActive(true);
    }
}

void ColourPalette::GiveTheToolItsEffect(std::int32_t contor) {
    const std::span<engine::ParticleSystem* const> effects = Effects();
    auto element = [&](std::size_t i) -> engine::ParticleSystem* const* {
        return i < effects.size() ? &effects[i] : nullptr;
    };
    engine::ParticleSystem* const* picked = nullptr;
    switch (rules_->effect) {
        case PaletteEffect::None:
            return;
        case PaletteEffect::EveryFourth:
            picked = element(static_cast<std::size_t>(contor % 4));
            if (picked != nullptr && *picked == nullptr) {
                return;  // an empty element: the tool keeps its effect
            }
            break;
        case PaletteEffect::Single:
            picked = element(0);
            break;
        case PaletteEffect::PerButton:
            picked = element(static_cast<std::size_t>(contor));
            break;
    }
    // No element for this button (a list shorter than the scene should make
    // it): the tool keeps its effect.
    if (picked != nullptr) {
        Tool()->_particleSystem = *picked;
    }
}

void ColourPalette::AskForTheVideo(ColourEntry& entry) {
    engine().log().Write(rules_->videoLogLine);
    if (AdsManager* ads = AdsManager::Instance(scene())) {
        ads->SeeTheAds();
    }
    if (AdsManager* ads = AdsManager::Instance(scene())) {
        StartRoutine(RewardFor(*ads, entry));
    }
}

void ColourPalette::Deselect() {
    for (engine::GameObject* object : PaletteEntries()) {
        if (object == nullptr) {
            continue;
        }
        if (ColourEntry* entry = EntryOn(*object)) {
            entry->SetIsChangingThis(false);
        }
    }
    for (engine::GameObject* shade : _usingObjectShade) {
        if (shade != nullptr) {
            shade->SetActive(false);
        }
    }
}

}  // namespace game
