/*
 * Turns a click on one of three tone buttons into a picked skin-tone entry, an armed brush and a
 * lit shade. Start binds the three buttons to one shared routine, which clears the previous pick
 * before it marks the new one. The two lists are indexed differently: the shades start at tone 1,
 * the entries at tone 2.
 */
#include "accessories/SkintoneController.h"

#include <cstddef>
#include <string>

#include "painting/MovingBrush.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UI.h"
#include "salon/SkinToneNumber.h"
#include "sound/SoundManager.h"

namespace game {

void SkintoneController::Start() {
    // The listeners capture `this`, so the controller must live as long as its buttons can be
    // clicked.
    _skintone1Button->AddListener([this] { PickSkintone(1); });
    _skintone2Button->AddListener([this] { PickSkintone(2); });
    _skintone3Button->AddListener([this] { PickSkintone(3); });
}

void SkintoneController::DeactivateSkintoneBrush() {
    _movingBrush->SetActivateBrush(false);
}

void SkintoneController::PickSkintone(int tone) {
    _soundManager->PlayButtonsSound("Chose", true);
    engine().log().Write("skintone " + std::to_string(tone) + " picked");

    // Every entry is cleared before one is set, so switching from tone 2 to tone 3 never leaves
    // both marked.
    for (engine::GameObject* entryObject : _skintone) {
        if (auto* entry = entryObject->GetComponent<SkinToneNumber>()) {
            entry->SetIsChangingThisSkintone(false);
        }
    }
    for (engine::GameObject* shade : _usingObjectShade) {
        shade->SetActive(false);
    }

    _movingBrush->SetActivateBrush(true);

    // Tone 1 sets no entry, so every skin-tone layer erases under the brush.
    // Tone k > 1 is the entry on `_skintone` element k - 2.
    const auto entryIndex = static_cast<std::size_t>(tone - 2);
    // Tone 3 gives index 1, the second entry. For tone 1 the subtraction gives -1, which the cast
    // turns into the largest size_t, so neither test lets it through.
    if (tone >= 2 && entryIndex < _skintone.size()) {
        if (auto* entry = _skintone[entryIndex]->GetComponent<SkinToneNumber>()) {
            entry->SetIsChangingThisSkintone(true);
        }
    }
    const auto shadeIndex = static_cast<std::size_t>(tone - 1);
    if (shadeIndex < _usingObjectShade.size()) {
        _usingObjectShade[shadeIndex]->SetActive(true);
    }
}

const engine::FieldTable* SkintoneController::fields() const {
    using T = SkintoneController;
    // The lengths follow from the indexing in PickSkintone: tones 1 to 3 need shades 0 to 2, and
    // tones 2 and 3 need entries 0 and 1.
    static const engine::Fields<T> kFields =
        engine::Fields<T>("SkintoneController")
            .Ref("_skintone1Button", &T::_skintone1Button)
            .Ref("_skintone2Button", &T::_skintone2Button)
            .Ref("_skintone3Button", &T::_skintone3Button)
            .List("_usingObjectShade", &T::_usingObjectShade, engine::Length::Exactly(3))
            .ListOf<SkinToneNumber>("_skintone", &T::_skintone, engine::Length::AtLeast(2),
                                    "SkinToneNumber")
            .Ref("_movingBrush", &T::_movingBrush)
            .Optional("_makeupSalonManager", &T::_makeupSalonManager)
            .Ref("_soundManager", &T::_soundManager);
    return &kFields;
}

}  // namespace game
