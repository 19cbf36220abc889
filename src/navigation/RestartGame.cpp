/*
 * Returns from play to the start panel, and supplies the makeup removal that the replay button
 * shares. ReStartTheGame has two stages: the steps before the _clicked test run on every tap, the
 * others only while the menu lock is free. The second stage resets the table and the navigator,
 * folds the controls away and clears the face within the same call, while StartButtonActive
 * follows from a timer.
 */
#include "navigation/RestartGame.h"

#include "accessories/RemoveMakeup.h"
#include "accessories/UndoWipe.h"
#include "navigation/MenuButtons.h"
#include "navigation/SwipeTableElements.h"
#include "navigation/TableButtonsManager.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationFields.h"
#include "platform/ui/UI.h"
#include "salon/Edition.h"
#include "sound/SoundManager.h"
#if SALON_ADS
#include "ads/AdsManager.h"
#endif

namespace game {

namespace {

// An object without an Animation component is skipped silently, so the rest of the return still
// runs.
void PlayOn(engine::GameObject& object, std::string_view clip) {
    if (auto* animation = object.GetComponent<engine::Animation>()) {
        animation->Play(clip);
    }
}

}  // namespace

SavedLook TakeAllMakeupOff(RemoveMakeup& removeMakeup, TableButtonsManager& table) {
    // The categories touch disjoint parts of the face.
    std::array<Category, kCategoryCount> every{};
    // The list is filled from kCategories, so it follows that table and needs no edit here when a
    // category is added.
    for (std::size_t i = 0; i < kCategoryCount; ++i) {
        every[i] = kCategories[i].category;
    }
    SavedLook look = removeMakeup.TakeOff(every);
    table.DeselectUsedBrushes();
    // The look now belongs to the caller, which passes it to the undo or discards it; both callers
    // do one or the other.
    return look;
}

void RestartGame::Start() {
    _homeButton->AddListener([this] { ReStartTheGame(); });
}

void RestartGame::ReStartTheGame() {
    _blinkAnimation->Play(kOpenEyesClip);
    _adsPanel->SetActive(false);
#if SALON_ADS
    // The banner is removed only if the scene yields a manager. This sits before the lock test, so
    // it happens even when the return itself is refused.
    if (AdsManager* ads = AdsManager::Instance(scene())) {
        ads->DestroyBanner();
    }
#endif
    // The menu button was toggled less than a second ago: the game stays in
    // the salon, with its makeup.
    if (!_menuButtons->_clicked) {
        return;
    }
    _soundManager->PlayButtonsSound("Remove", true);
    // Nothing in this class enables the button again; that is left to the start screen.
    _homeButton->SetEnabled(false);
    Invoke(&RestartGame::StartButtonActive, 1.0);

    // Page 0 has its clip too.
    const std::int32_t page = _pageNumber->Page();
    // The page is read before SetPage(0), or every return would play the clip of page 0. Here page
    // 0 passes the test and plays "Page1RestartAnimation", while the replay button skips it; a
    // negative page or one past the table plays nothing.
    if (page >= 0 && static_cast<std::size_t>(page) < _tablePages.size()) {
        PlayOn(*_pagesAnimation, kPageClips.Of(page));
    }
    _pageNumber->SetPage(0);
    _tableButtonsManager->CloseListsNotOn(0);
    _pageNumber->SetGameStarted(false);
    // Left from the finish page, the salon would come back with that page's
    // buttons over the table and swiping off for good: put it away first.
    _pageNumber->LeaveFinishPage();

    PlayOn(*_menuAnimation, kStartMenuDownClip);
    PlayOn(_homeButton->gameObject(), kHomeButtonOutClip);
    PlayOn(*_sideCategoryButtons, kPickMenuOutClip);
    _menuButton->SetEnabled(false);
    // Every raised brush, each on its own.
    for (Brush brush : kBrushesPutAway) {
        // The result is not used: unlike the replay, the loop goes on after a success, and nothing
        // waits for a brush to go down before the makeup comes off.
        _tableButtonsManager->LowerBrush(brush);
    }
    _starSpinning->Stop();
    // Kept for the undo, offered once play brings the salon back.
    SavedLook look = TakeAllMakeupOff(*_removeMakeup, *_tableButtonsManager);
    // Keep is called here where the replay button calls Offer, because the salon is being left and
    // the undo has to wait. Without an undo the look is discarded.
    if (_removeMakeup->_undoWipe != nullptr) {
        _removeMakeup->_undoWipe->Keep(std::move(look));
    } else {
        _removeMakeup->Discard(look);
    }
    _girlPosition->Play(kGirlMovementRightClip);
}

void RestartGame::StartButtonActive() {
    // Runs a second after the tap, when the makeup is already off and the slides have had that
    // time to play.
    _startPanel->SetActive(true);
    _startBackground->SetActive(true);
}

const engine::FieldTable* RestartGame::fields() const {
    using T = RestartGame;
    // The clip checks use the same constants that ReStartTheGame plays. A clip added there needs
    // its check here too, or a scene lacking it would not be noticed by this table.
    static const engine::Fields<T> kFields =
        engine::Fields<T>("RestartGame")
            .Holds("_homeButton", &T::_homeButton, engine::HasClip(kHomeButtonOutClip))
            .Ref("_startPanel", &T::_startPanel)
            .Ref("_menuButton", &T::_menuButton)
            .List("_tablePages", &T::_tablePages,
                  engine::Length::Exactly(SwipeTableElements::kTablePages))
            .Holds("_pagesAnimation", &T::_pagesAnimation, engine::HasClipsOf([](const T& r) {
                       // With firstPage at 0 this asks for one clip per table page, starting at
                       // Page1, where the replay button's list starts at Page2.
                       return kPageClips.For(r._tablePages.size());
                   }))
            .Holds("_sideCategoryButtons", &T::_sideCategoryButtons,
                   engine::HasClip(kPickMenuOutClip))
            .Holds("_menuAnimation", &T::_menuAnimation, engine::HasClip(kStartMenuDownClip))
            .Ref("_startBackground", &T::_startBackground)
            .Holds("_girlPosition", &T::_girlPosition, engine::HasClip(kGirlMovementRightClip))
            .Ref("_pageNumber", &T::_pageNumber)
            .Ref("_removeMakeup", &T::_removeMakeup)
            .Ref("_tableButtonsManager", &T::_tableButtonsManager)
            .Ref("_menuButtons", &T::_menuButtons)
            .Ref("_starSpinning", &T::_starSpinning)
            .Ref("_soundManager", &T::_soundManager)
            .Holds("_blinkAnimation", &T::_blinkAnimation, engine::HasClip(kOpenEyesClip))
            .Ref("_adsPanel", &T::_adsPanel);
    return &kFields;
}

}  // namespace game
