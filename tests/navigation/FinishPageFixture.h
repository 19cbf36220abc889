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
            tablePages.push_back(&Object("TablePage" + std::to_string(k + 1)));
        }

        engine::GameObject& f = Object("FotoButton");
        foto = &f.AddComponent<game::FotoButton>();
        fotoButton = &f.AddComponent<engine::Button>();
        foto->_fotoButton = fotoButton;
        foto->_tableButtonsManager = table;
        foto->_tablePages = tablePages;
        foto->_pageNumber = nav;
        foto->_finishPagesAnimator =
            &Animated("FinishPagesAnimator", game::FotoButton::kPageClips.For(kTablePages));
        foto->_swipeTableElements = nav;

        engine::GameObject& fr = Object("FramesChanging");
        frames = &fr.AddComponent<game::FramesChanging>();
        framesButton = &fr.AddComponent<engine::Button>();
        frames->_framesButton = framesButton;
        framesContainer = &Object("Frames");
        framesContainer->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            frameList.push_back(&Object("Frame" + std::to_string(i), framesContainer));
        }
        frames->_frames = framesContainer;
        frames->_frame = frameList;
        frames->_soundManager = sound;

        back = &Object("BackButton").AddComponent<game::BackButton>();
        back->_swipeAnimator = nav->_swipeAnimator;
        back->_finishAnimator = nav->_finishAnimator;
        back->_backMenuButtonsAnimation = nav->_backMenuButtonsAnimation;
        back->_sideCategoryButtons = sideButtons;
        back->_frames = framesContainer;
        back->_girlPosition = nav->_girlPosition;
        back->_soundManager = sound;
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
