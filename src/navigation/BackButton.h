#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace game {

class SoundManager;

// The back button of the finish page: brings the last table page back
// (the navigator's page is still 7), the finish page's user interface goes,
// the hidden buttons and the pick-list side buttons come back, the girl
// moves left, the frames are hidden and swiping works again at once. It does
// not touch the category table, the menu group or the frame counter.
//
// A scene sets every field and binds Back to the button. `_swipeAnimator`'s
// object carries the navigator (SwipeTableElements).
class BackButton : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    static constexpr std::string_view kGirlMovementLeftClip = "GirlMovementLeft";   // girl
    static constexpr std::string_view kPickMenuClip = "PickMenuAnimation";          // side
    static constexpr std::string_view kLastPageClip = "Page8BackwardAnimation";     // swipe
    static constexpr std::string_view kFinishBackUiClip = "FinishBackUiAnimation";  // finish
    static constexpr std::string_view kVisibleButtonsClip = "VisibleButtons";       // buttons

    // Returns from the finish page.
    void Back();

    engine::Animation* _swipeAnimator = nullptr;
    engine::Animation* _finishAnimator = nullptr;
    engine::Animation* _backMenuButtonsAnimation = nullptr;
    engine::GameObject* _sideCategoryButtons = nullptr;
    engine::GameObject* _frames = nullptr;  // the frames' container
    engine::Animation* _girlPosition = nullptr;
    SoundManager* _soundManager = nullptr;
};

}  // namespace game
