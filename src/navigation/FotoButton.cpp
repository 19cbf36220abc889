/*
 * Takes the player from the table to the finish page in two steps. LastPage, wired to the button
 * in Start, slides the current page away and puts the brushes down at once; Finish follows by
 * timer and hands over to the navigator.
 */
#include "navigation/FotoButton.h"

#include "navigation/SwipeTableElements.h"
#include "navigation/TableButtonsManager.h"
#include "platform/core/Fields.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationFields.h"
#include "platform/ui/UI.h"
#include "sound/SoundManager.h"

namespace game {

void FotoButton::Start() {
    _fotoButton->AddListener([this] { LastPage(); });
}

void FotoButton::LastPage() {
    SoundManager::PlayIn(scene(), "FinishButtons");
    // A page the table does not have plays no clip.
    const std::int32_t page = _pageNumber->Page();
    // The page is read before SetPage(7) below, or the clip would always be the last page's. Page
    // 2 plays "Page3FotoAnimation".
    if (page >= 0 && static_cast<std::size_t>(page) < _tablePages.size()) {
        _finishPagesAnimator->Play(kPageClips.Of(page));
    }
    Invoke(&FotoButton::Finish, 0.3);
    // Set at once, not in Finish, so the navigator already reports page 7 during the 0.3 s wait.
    _pageNumber->SetPage(7);
    for (Brush brush : kBrushesPutAway) {
        _tableButtonsManager->LowerBrush(brush);
    }
}

void FotoButton::Finish() {
    _swipeTableElements->ToFinishPage();
}

const engine::FieldTable* FotoButton::fields() const {
    using T = FotoButton;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("FotoButton")
            .Ref("_fotoButton", &T::_fotoButton)
            .Ref("_tableButtonsManager", &T::_tableButtonsManager)
            .List("_tablePages", &T::_tablePages,
                  engine::Length::Exactly(SwipeTableElements::kTablePages))
            .Ref("_pageNumber", &T::_pageNumber)
            .Holds(
                "_finishPagesAnimator", &T::_finishPagesAnimator,
                engine::HasClipsOf([](const T& f) { return kPageClips.For(f._tablePages.size()); }))
            .Ref("_swipeTableElements", &T::_swipeTableElements);
    return &kFields;
}

}  // namespace game
