/*
 * Builds the finish page by hand on top of the base navigation scene, so a test can click its
 * buttons and read the result frame by frame. The constructor creates the objects, wires their
 * fields and runs one step, after which the scene is ready for use. The photo and back buttons
 * work on the base scene's own navigator and animators, so their effects show up in the page
 * number and clip histories that tests already read. FramesShown and ClearClips serve the checks
 * between the phases of a test.
 */
#pragma once

// The salon of SalonNavigationFixture.h with the finish page's controls:
// the table's photo button, the frames button with three frames in their
// container, and the back button, each on its own object and wired to the
// same components as the navigator.

#include <string>
#include <vector>

#include "navigation/BackButton.h"
#include "navigation/FotoButton.h"
#include "navigation/FramesChanging.h"
#include "navigation/SalonNavigationFixture.h"
#include "platform/core/Fields.h"

namespace nav_test {

struct FinishScene : NavigationScene {
    static constexpr std::size_t kTablePages = 8;

    game::FotoButton* foto = nullptr;
    engine::Button* fotoButton = nullptr;
    game::FramesChanging* frames = nullptr;
    engine::Button* framesButton = nullptr;
    engine::GameObject* framesContainer = nullptr;
    std::vector<engine::GameObject*> frameList;
    game::BackButton* back = nullptr;
    std::vector<engine::GameObject*> tablePages;

    FinishScene() {
        for (std::size_t k = 0; k < kTablePages; ++k) {
            // Object names count from one while page numbers count from zero: page 0 is TablePage1
            // and page 7 is TablePage8.
            tablePages.push_back(&Object("TablePage" + std::to_string(k + 1)));
        }

        engine::GameObject& f = Object("FotoButton");
        foto = &f.AddComponent<game::FotoButton>();
        fotoButton = &f.AddComponent<engine::Button>();
        engine::Wire(*foto, &game::FotoButton::_fotoButton, fotoButton);
        engine::Wire(*foto, &game::FotoButton::_tableButtonsManager, table);
        engine::Wire(*foto, &game::FotoButton::_tablePages, tablePages);
        // Both this field and _swipeTableElements below get the one navigator, so the page read
        // for the clip and the page set afterwards belong to the same object.
        engine::Wire(*foto, &game::FotoButton::_pageNumber, nav);
        engine::Wire(
            *foto, &game::FotoButton::_finishPagesAnimator,
            &Animated("FinishPagesAnimator", game::FotoButton::kPageClips.For(kTablePages)));
        engine::Wire(*foto, &game::FotoButton::_swipeTableElements, nav);

        engine::GameObject& fr = Object("FramesChanging");
        frames = &fr.AddComponent<game::FramesChanging>();
        framesButton = &fr.AddComponent<engine::Button>();
        engine::Wire(*frames, &game::FramesChanging::_framesButton, framesButton);
        framesContainer = &Object("Frames");
        // While the container is inactive FramesShown returns an empty list, whatever the frames'
        // own flags say, because it asks for activeInHierarchy.
        framesContainer->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            frameList.push_back(&Object("Frame" + std::to_string(i), framesContainer));
        }
        engine::Wire(*frames, &game::FramesChanging::_frames, framesContainer);
        engine::Wire(*frames, &game::FramesChanging::_frame, frameList);
        engine::Wire(*frames, &game::FramesChanging::_soundManager, sound);

        back = &Object("BackButton").AddComponent<game::BackButton>();
        engine::Wire(*back, &game::BackButton::_swipeAnimator, nav->_swipeAnimator);
        engine::Wire(*back, &game::BackButton::_finishAnimator, nav->_finishAnimator);
        engine::Wire(*back, &game::BackButton::_backMenuButtonsAnimation,
                     nav->_backMenuButtonsAnimation);
        engine::Wire(*back, &game::BackButton::_sideCategoryButtons, sideButtons);
        engine::Wire(*back, &game::BackButton::_frames, framesContainer);
        engine::Wire(*back, &game::BackButton::_girlPosition, nav->_girlPosition);
        engine::Wire(*back, &game::BackButton::_soundManager, sound);
        // Comes last so that the first frame runs with every field already wired.
        Step();
    }

    // Which frames show, by index.
    std::vector<int> FramesShown() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < frameList.size(); ++i) {
            if (frameList[i]->activeInHierarchy()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }
    // Forgets the clips played so far, so a later check sees only what follows. The photo button's
    // _finishPagesAnimator is not in the list and keeps its history.
    void ClearClips() {
        for (engine::Animation* a :
             {nav->_swipeAnimator, nav->_finishAnimator, nav->_backMenuButtonsAnimation,
              nav->_girlPosition, sideButtons->GetComponent<engine::Animation>(),
              menu->_openMenuAnimation, menu->_homeButtonAnimation}) {
            a->ClearHistory();
        }
    }
};

}  // namespace nav_test
