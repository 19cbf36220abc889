/*
 * Turns a press on a palette's colour button into the colour being painted. Start() ties each
 * button to its index, and ActionButton() uses that index to find the salon's entry. Select() then
 * drops the previous choice, marks the new entry and dresses the tool with its tip colour and
 * particle effect. With SALON_ADS on, a locked entry takes a detour through a rewarded video and
 * reaches Select() only from the callback at its end. The button index is shared by several
 * parallel lists, so fields() checks that their lengths agree.
 */
#include "palettes/ColourPalette.h"

#include <string>

#include "accessories/AccessorySwapper.h"
#include "palettes/Palettes.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationFields.h"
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

// Empty slots are skipped but still counted, so a button's index stays in step with the entry and
// shade lists. The listeners keep a bare pointer to this palette, which must live as long as they
// can fire.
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
        // An entry of another category counts as missing; otherwise the press would mark a colour
        // that this palette's Deselect() may never clear.
        if (entry != nullptr && entry->category() != category()) {
            entry = nullptr;
        }
    }
    if (entry == nullptr) {
        // The message counts from one: index 0 is reported as colour button 1, the same numbering
        // fields() uses.
        engine().log().Warn(std::string(Row().paletteClass) + ": colour button " +
                            std::to_string(index + 1) + " has no colour entry in the salon");
        return;
    }
#if SALON_ADS
    // Returning here leaves the previous colour selected while the video is offered.
    if (entry->VideoLocked()) {
        AskForTheVideo(*entry, index);
        return;
    }
#endif
    Select(*entry, index);
}

// Expects an index already checked by ActionButton(). The order matters: the old choice is cleared
// before the new entry and shade are switched on, since Deselect() sweeps the whole lists and
// would switch the new ones off again.
void ColourPalette::Select(ColourEntry& entry, std::int32_t index) {
    BrushTool* tool = Tool();
    const bool wasArmed = tool->ActivateBrush();
    _soundManager->PlayButtonsSound("Chose", true);
    // A row without the flag plays its clip on every selection; a row with it plays only if
    // ActivateBrush() returned true.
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
    // Deselect() leaves this mark alone, so a colour picked earlier still counts as used, which
    // lets its paint layer be hidden where a newer colour is brushed over it.
    entry.SetUsedThis(true);
    GiveTheToolItsEffect(index);
    if (static_cast<std::size_t>(index) < _usingObjectShade.size() &&
        _usingObjectShade[index] != nullptr) {
        _usingObjectShade[index]->SetActive(true);
    }
}

// Works with a pointer to the list element rather than its value, to tell a missing element (null
// pointer) from one that exists but is empty.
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
            // Four effects repeat along the buttons: index 5 takes element 1, index 8 takes
            // element 0.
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
        // For the Single and PerButton kinds an empty element is assigned too, leaving the tool
        // with no effect.
        Tool()->_particleSystem = *picked;
    }
}

#if SALON_ADS
// Nothing is selected here: Select() is handed on as the last step of the reward routine. Both
// callbacks hold the entry by reference, so it must outlive the offer and the routine.
void ColourPalette::AskForTheVideo(ColourEntry& entry, std::int32_t index) {
    engine().log().Write(Row().videoLine);
    OfferTheVideo(scene(), entry, [this, &entry, index] {
        AdsManager* ads = AdsManager::Instance(scene());
        // Without an ads manager the accepted offer ends here, with the entry neither unlocked nor
        // selected.
        if (ads == nullptr) {
            return;
        }
        ads->SeeTheAds();
        StartRoutine(RewardSequence(*ads, entry, [this, &entry, index] { Select(entry, index); }));
    });
}

engine::Routine ColourPalette::RewardSequence(AdsManager& ads, ColourEntry& entry,
                                              std::function<void()> putOn) {
    // Stays null when the row does not ask for a swapper or the entry's object carries none.
    LockableItem* swapper = nullptr;
    if (entry.Row().rewardUnlocksSwapper) {
        swapper = entry.gameObject().GetComponent<AccessorySwapper>();
    }
    return ads.UnlockAfterReward<LockableItem>(entry, swapper, entry.Row().rewardLine,
                                               std::move(putOn));
}
#endif

// Clears every entry and shade instead of remembering the last pick, so it also works before
// anything was chosen.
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

const engine::FieldTable* ColourPalette::fields() const {
    using T = ColourPalette;
    // Built once and shared by all palettes, so each check takes the palette as a parameter
    // instead of capturing one.
    static const engine::Fields<T> kFields =
        engine::Fields<T>([](const T& p) { return p.ClassName(); })
            .Optional("_colourButtons", &T::_colourButtons)
            .Where([](const T& p, engine::FieldCheck& c) {
                for (std::size_t i = 0; i < p._colourButtons.size(); ++i) {
                    c.Ref("colour button " + std::to_string(i + 1), p._colourButtons[i]);
                }
            })
            .Holds("_movingBrush", &T::_movingBrush, engine::HasClipsOf([](const T& p) {
                       return std::vector<std::string>{std::string(p.Row().selectClip)};
                   }))
            .Ref("_soundManager", &T::_soundManager)
            .Ref("_makeupSalonManager", &T::_makeupSalonManager)
            .Optional("_entries", &T::_entries)
            .Where([](const T& p, engine::FieldCheck& c) {
                // One colour entry of the palette's own category, one shade and
                // one used entry per colour button.
                const std::size_t n = p._colourButtons.size();
                if (p._makeupSalonManager != nullptr) {
                    c.Count("the salon's used-entry list of the category",
                            p._makeupSalonManager->UsedEntries(p.category()).size(), n);
                }
                const std::string entries(p.Row().entriesField);
                // The loop indexes _entries up to the button count, so it must run only once the
                // lengths are known to match.
                if (c.Count(entries, p._entries.size(), n)) {
                    for (std::size_t i = 0; i < n; ++i) {
                        const std::string element = entries + " element " + std::to_string(i);
                        const engine::GameObject* object = p._entries[i];
                        const auto* entry =
                            object != nullptr ? object->GetComponent<ColourEntry>() : nullptr;
                        // Ref() comes first because the fault text calls object->Path(), which
                        // needs a non-null object.
                        if (c.Ref(element, object) &&
                            (entry == nullptr || entry->category() != p.category())) {
                            c.Fault(element + " (" + object->Path() + ") carries no " +
                                    std::string(p.Row().entryClass));
                        }
                    }
                }
                if (c.Count("_usingObjectShade", p._usingObjectShade.size(), n)) {
                    c.AllSet("_usingObjectShade", p._usingObjectShade);
                }
                const std::size_t effects = p.particleSystem.size();
                // The expected length follows the effect kind: with 12 buttons the list is counted
                // against 4, 1 or 12.
                switch (p.Row().effect) {
                    case PaletteEffect::EveryFourth:
                        c.Count("particleSystem", effects, 4, true);
                        break;
                    case PaletteEffect::Single:
                        if (c.Count("particleSystem", effects, 1)) {
                            c.AllSet("particleSystem", p.particleSystem);
                        }
                        break;
                    case PaletteEffect::PerButton:
                        if (c.Count("particleSystem", effects, n)) {
                            c.AllSet("particleSystem", p.particleSystem);
                        }
                        break;
                    case PaletteEffect::None:
                        break;
                }
            })
            .Optional("_usingObjectShade", &T::_usingObjectShade)
            .Optional("particleSystem", &T::particleSystem);
    return &kFields;
}

// Lists only the brush reference, with none of the per-button list checks.
const engine::FieldTable* GlossController::fields() const {
    using T = GlossController;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("GlossController").Ref("_movingBrush", &T::_movingBrush);
    return &kFields;
}

}  // namespace game
