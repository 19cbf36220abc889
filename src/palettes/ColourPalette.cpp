#include "palettes/ColourPalette.h"

#include <string>

#include "accessories/AccessorySwapper.h"
#include "platform/core/Engine.h"
#include "platform/ui/Animation.h"
#include "platform/ui/UI.h"
#include "salon/ColourEntry.h"
#include "salon/Edition.h"
#if SALON_ADS
#include "ads/AdsManager.h"
#include "ads/RewardCard.h"
#endif
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace game {

void ColourPalette::Start() {
    for (std::size_t i = 0; i < _colourButtons.size(); ++i) {
        if (engine::Button* button = _colourButtons[i]) {
            const auto index = static_cast<std::int32_t>(i);
            button->AddListener([this, index] { ActionButton(index); });
        }
    }
}

void ColourPalette::ActionButton(std::int32_t index) {
    // The entry is the one the salon lists for this button; a list that is
    // shorter than the palette, or an element without the palette's entry, is
    // a fault of the scene: say so and leave everything as it is.
    const MakeupSalonManager::EntryList& used = _makeupSalonManager->UsedEntries(category());
    ColourEntry* entry = nullptr;
    if (index >= 0 && static_cast<std::size_t>(index) < used.size() && used[index] != nullptr) {
        entry = used[index]->GetComponent<ColourEntry>();
        if (entry != nullptr && entry->category() != category()) {
            entry = nullptr;
        }
    }
    if (entry == nullptr) {
        engine().log().Warn(std::string(Row().paletteClass) + ": colour button " +
                            std::to_string(index + 1) + " has no colour entry in the salon");
        return;
    }
#if SALON_ADS
    if (entry->VideoLocked()) {
        AskForTheVideo(*entry, index);
        return;
    }
#endif
    Select(*entry, index);
}

void ColourPalette::Select(ColourEntry& entry, std::int32_t index) {
    BrushTool* tool = Tool();
    const bool wasArmed = tool->ActivateBrush();
    _soundManager->PlayButtonsSound("Chose", true);
    if (!Row().selectClipOnlyWhenArmed || wasArmed) {
        if (auto* animation = tool->gameObject().GetComponent<engine::Animation>()) {
            animation->Play(Row().selectClip);
        }
    }
    Deselect();
    Arm();
    // The tip shows the colour of the button picked.
    if (static_cast<std::size_t>(index) < _colourButtons.size() &&
        _colourButtons[index] != nullptr) {
        if (const auto* swatch =
                _colourButtons[index]->gameObject().GetComponent<engine::Image>()) {
            tool->ShowTipColour(swatch->color());
        }
    }
    entry.SetIsChangingThis(true);
    entry.SetUsedThis(true);
    GiveTheToolItsEffect(index);
    if (static_cast<std::size_t>(index) < _usingObjectShade.size() &&
        _usingObjectShade[index] != nullptr) {
        _usingObjectShade[index]->SetActive(true);
    }
}

void ColourPalette::GiveTheToolItsEffect(std::int32_t index) {
    const std::vector<engine::ParticleSystem*>& effects = particleSystem;
    auto element = [&](std::size_t i) -> engine::ParticleSystem* const* {
        return i < effects.size() ? &effects[i] : nullptr;
    };
    engine::ParticleSystem* const* picked = nullptr;
    switch (Row().effect) {
        case PaletteEffect::None:
            return;
        case PaletteEffect::EveryFourth:
            picked = element(static_cast<std::size_t>(index % 4));
            if (picked != nullptr && *picked == nullptr) {
                return;  // an empty element: the tool keeps its effect
            }
            break;
        case PaletteEffect::Single:
            picked = element(0);
            break;
        case PaletteEffect::PerButton:
            picked = element(static_cast<std::size_t>(index));
            break;
    }
    // No element for this button (a list shorter than the scene should make
    // it): the tool keeps its effect.
    if (picked != nullptr) {
        Tool()->_particleSystem = *picked;
    }
}

#if SALON_ADS
void ColourPalette::AskForTheVideo(ColourEntry& entry, std::int32_t index) {
    engine().log().Write(Row().videoLine);
    OfferTheVideo(scene(), entry, [this, &entry, index] {
        AdsManager* ads = AdsManager::Instance(scene());
        if (ads == nullptr) {
            return;
        }
        ads->SeeTheAds();
        StartRoutine(RewardSequence(*ads, entry, [this, &entry, index] { Select(entry, index); }));
    });
}

engine::Routine ColourPalette::RewardSequence(AdsManager& ads, ColourEntry& entry,
                                              std::function<void()> putOn) {
    LockableItem* swapper = nullptr;
    if (entry.Row().rewardUnlocksSwapper) {
        swapper = entry.gameObject().GetComponent<AccessorySwapper>();
    }
    return ads.UnlockAfterReward<LockableItem>(entry, swapper, entry.Row().rewardLine,
                                               std::move(putOn));
}
#endif

void ColourPalette::Deselect() {
    for (engine::GameObject* object : _entries) {
        if (object == nullptr) {
            continue;
        }
        if (ColourEntry* entry = object->GetComponent<ColourEntry>()) {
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
