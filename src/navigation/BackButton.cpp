/*
 * Leaves the finish page by starting its clips one after another in a single call, with no delay
 * between them. The navigator is not a field of its own: it is found on the object of
 * `_swipeAnimator`, and its SwitchPage runs in the same call as the slide. The field table names
 * the same clip constants that Back plays, so the two must change together.
 */
#include "navigation/BackButton.h"

#include "navigation/SwipeTableElements.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationFields.h"
#include "sound/SoundManager.h"

namespace game {

void BackButton::Back() {
    _girlPosition->Play(kGirlMovementLeftClip);
    _soundManager->PlayButtonsSound("FinishButtons", true);
    if (auto* side = _sideCategoryButtons->GetComponent<engine::Animation>()) {
        side->Play(kPickMenuClip);
    }
    _swipeAnimator->Play(kLastPageClip);
    _finishAnimator->Play(kFinishBackUiClip);
    _backMenuButtonsAnimation->Play(kVisibleButtonsClip);
    // Without a navigator on that object the page switch is skipped, and the frames are still
    // hidden.
    if (auto* navigator = _swipeAnimator->gameObject().GetComponent<SwipeTableElements>()) {
        navigator->SwitchPage();
    }
    _frames->SetActive(false);
}

const engine::FieldTable* BackButton::fields() const {
    using T = BackButton;
    // Built on the first call and shared by all instances; being static, it keeps the returned
    // pointer valid.
    static const engine::Fields<T> kFields =
        engine::Fields<T>("BackButton")
            .Holds("_swipeAnimator", &T::_swipeAnimator, engine::HasClip(kLastPageClip))
            .Where([](const T& b, engine::FieldCheck& c) {
                // It plays the navigator's own slide: that component's object.
                if (b._swipeAnimator != nullptr &&
                    b._swipeAnimator->gameObject().GetComponent<SwipeTableElements>() == nullptr) {
                    c.Fault("_swipeAnimator (" + b._swipeAnimator->gameObject().Path() +
                            ") does not carry the page navigator SwipeTableElements");
                }
            })
            .Holds("_finishAnimator", &T::_finishAnimator, engine::HasClip(kFinishBackUiClip))
            .Holds("_backMenuButtonsAnimation", &T::_backMenuButtonsAnimation,
                   engine::HasClip(kVisibleButtonsClip))
            .Holds("_sideCategoryButtons", &T::_sideCategoryButtons, engine::HasClip(kPickMenuClip))
            .Ref("_frames", &T::_frames)
            .Holds("_girlPosition", &T::_girlPosition, engine::HasClip(kGirlMovementLeftClip))
            .Ref("_soundManager", &T::_soundManager);
    return &kFields;
}

}  // namespace game
