/*
 * Sends the table back to page 0 and takes the makeup off, after a raised brush has had time to go
 * down. ReplayGame lowers the brush and chooses between a delayed and an immediate call of
 * ReplayAnimation, which does the rest. The look taken off ends up with the undo or is discarded.
 */
#include "navigation/ReplayButton.h"

#include "accessories/UndoWipe.h"
#include "navigation/RestartGame.h"
#include "navigation/SwipeTableElements.h"
#include "navigation/TableButtonsManager.h"
#include "platform/core/Fields.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationFields.h"
#include "platform/ui/UI.h"
#include "sound/SoundManager.h"

namespace game {

void ReplayButton::Start() {
    _replayButton->AddListener([this] { ReplayGame(); });
}

void ReplayButton::ReplayGame() {
    // Only the first raised brush goes down.
    bool lowered = false;
    // The order of kBrushesPutAway decides which brush goes down, as the loop stops at the first
    // one LowerBrush reports as lowered.
    for (Brush brush : kBrushesPutAway) {
        if (_tableButtonsManager->LowerBrush(brush)) {
            lowered = true;
            break;
        }
    }
    if (lowered) {
        Invoke(&ReplayButton::ReplayAnimation, 0.8);
    } else {
        ReplayAnimation();
    }
}

void ReplayButton::ReplayAnimation() {
    _soundManager->PlayButtonsSound("Remove", true);
    // On page 0 nothing slides.
    const std::int32_t page = _pageNumber->Page();
    // The clip depends on the page being left, so it is chosen before SetPage(0): page 2 plays
    // "Page3ReplayAnimation". A page outside the table plays nothing but is still reset.
    if (page > 0 && static_cast<std::size_t>(page) < _tablePages.size()) {
        _replayPagesAnimator->Play(kPageClips.Of(page));
    }
    _pageNumber->SetPage(0);
    _tableButtonsManager->CloseListsNotOn(0);
    SavedLook look = TakeAllMakeupOff(*_removeMakeup, *_tableButtonsManager);
    // The undo is optional. Exactly one branch takes the look, and after the move it must not be
    // used again.
    if (_removeMakeup->_undoWipe != nullptr) {
        _removeMakeup->_undoWipe->Offer(std::move(look));
    } else {
        _removeMakeup->Discard(look);
    }
}

const engine::FieldTable* ReplayButton::fields() const {
    using T = ReplayButton;
    // The clips required depend on the size of _tablePages, so that check is a function run on the
    // object and not a fixed list.
    static const engine::Fields<T> kFields =
        engine::Fields<T>("ReplayButton")
            .Ref("_replayButton", &T::_replayButton)
            .Ref("_removeMakeup", &T::_removeMakeup)
            .Ref("_tableButtonsManager", &T::_tableButtonsManager)
            .List("_tablePages", &T::_tablePages,
                  engine::Length::Exactly(SwipeTableElements::kTablePages))
            .Ref("_pageNumber", &T::_pageNumber)
            .Holds(
                "_replayPagesAnimator", &T::_replayPagesAnimator,
                engine::HasClipsOf([](const T& r) { return kPageClips.For(r._tablePages.size()); }))
            .Ref("_soundManager", &T::_soundManager);
    return &kFields;
}

}  // namespace game
