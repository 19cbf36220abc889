/*
 * Starts the finish page's way back in one call, with no clip waiting for another.
 */
#include "navigation/BackButton.h"

#include "navigation/SwipeTableElements.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animation.h"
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
    // The navigator is looked up on the swipe animation's own object; if it has none, the clips
    // still play and only SwitchPage is left out.
    if (auto* navigator = _swipeAnimator->gameObject().GetComponent<SwipeTableElements>()) {
        navigator->SwitchPage();
    }
    _frames->SetActive(false);
}

}  // namespace game
