#include "navigation/FotoButton.h"

#include "navigation/SwipeTableElements.h"
#include "navigation/TableButtonsManager.h"
#include "platform/ui/Animation.h"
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
    if (page >= 0 && static_cast<std::size_t>(page) < _tablePages.size()) {
        _finishPagesAnimator->Play(kPageClips.Of(page));
    }
    Invoke(&FotoButton::Finish, 0.3);
    _pageNumber->SetPage(7);
    for (Brush brush : kBrushesPutAway) {
        _tableButtonsManager->LowerBrush(brush);
    }
}

void FotoButton::Finish() {
    _swipeTableElements->ToFinishPage();
}

}  // namespace game
