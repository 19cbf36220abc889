#include "navigation/SwipeTableElements.h"

#include <cmath>

#include "navigation/BackButton.h"
#include "navigation/MenuButtons.h"
#include "navigation/TableButtonsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationFields.h"
#include "platform/ui/UI.h"
#include "platform/world/ParticleSystem.h"
#include "sound/SoundManager.h"

namespace game {

namespace {

using Table = TableButtonsManager;

// The praise sounds by the value of `_exclamations`: [false], [true].
constexpr std::array<std::string_view, 2> kUsualPraise{"SoNice", "Wow"};
constexpr std::array<std::string_view, 2> kReversedPraise{"Wow", "SoNice"};

void PlayOn(engine::GameObject* object, std::string_view clip) {
    if (object == nullptr) {
        return;
    }
    if (auto* animation = object->GetComponent<engine::Animation>()) {
        animation->Play(clip);
    }
}

}  // namespace

const SwipeTableElements::Transition* SwipeTableElements::FindTransition(std::int32_t page,
                                                                         Direction direction) {
    for (const Transition& row : kTransitions) {
        if (row.page == page && row.direction == direction) {
            return &row;
        }
    }
    return nullptr;
}

void SwipeTableElements::Start() {
    MeasureThresholds();
    firstPressPos = {};
    secondPressPos = {};
    currentSwipe = {};
    _page = 0;
    _frame = 0;
    _switchPage = false;
    _switchFrame = true;
    _gameStarted = false;
    _firstTimeOpened = true;
}

void SwipeTableElements::MeasureThresholds() {
    // Whole pixels, the division truncating: 1,080 pixels give 108 and 162.
    const int height = static_cast<int>(engine().screen().canvas.height);
    minSwipeLength = static_cast<float>(height * 10 / 100);
    minSwipeHeight = static_cast<float>(height * 15 / 100);
    _measuredHeight = engine().screen().canvas.height;
}

void SwipeTableElements::LateUpdate() {
    if (!_gameStarted) {
        return;
    }
    _counter += 0.01f;

    // A window that changes size moves the table: the zone and the least
    // travel follow the canvas.
    const engine::Rect canvas = engine().screen().canvas;
    if (canvas.height != _measuredHeight) {
        MeasureThresholds();
    }
    const engine::Input& input = engine().input();
    if (input.pointerCaptured()) {
        return;  // a panel, an ad or the gate covers the table: its touches are not swipes
    }
    if (input.GetPageTurn() != 0) {
        // A page key is a whole swipe: it turns, or arms as the first one.
        Turn(input.GetPageTurn() > 0 ? Direction::Forward : Direction::Backward);
        ArmAfterTheFirstRelease();
    }
    const engine::Vec2 origin{canvas.x, canvas.y};
    if (input.GetMouseButtonDown()) {
        firstPressPos = input.mousePosition() - origin;
    }
    if (!input.GetMouseButtonUp()) {
        return;
    }
    secondPressPos = input.mousePosition() - origin;
    currentSwipe = secondPressPos - firstPressPos;
    if (!(firstPressPos.y < minSwipeHeight)) {
        return;  // the press began above the table: not even the arming counts
    }

    // Strict on both sides: a travel of exactly the least length is no swipe.
    if (currentSwipe.x > minSwipeLength) {
        Turn(Direction::Backward);
    } else if (currentSwipe.x < -minSwipeLength) {
        Turn(Direction::Forward);
    }

    ArmAfterTheFirstRelease();
}

void SwipeTableElements::ArmAfterTheFirstRelease() {
    // The first counted release after play starts only arms switching.
    if (_firstTimeOpened) {
        _firstTimeOpened = false;
        _switchPage = true;
    }
}

void SwipeTableElements::Turn(Direction direction) {
    const Transition* row = FindTransition(_page, direction);
    if (_gameStarted && row != nullptr && _switchPage) {
        Perform(*row);
    }
}

void SwipeTableElements::Perform(const Transition& row) {
    if (row.reset == Reset::FinishPage) {
        PlaySound("Swipe");
        _swipeAnimator->Play(row.clip);
        _congratsStars->Play();
        PlaySound("Perfect");
        PlaySound("Chimes");
        // Switching stays off until the back button calls SwitchPage.
        ToFinishPage();
        return;
    }

    if (row.praiseThreshold > 0) {
        Praise(row);
    }
    PlaySound("Swipe");
    _swipeAnimator->Play(row.clip);
    _switchPage = false;
    const std::int32_t pageLeft = _page;
    _page += row.step;

    Table& table = *_tableButtonsManager;
    if (row.reset == Reset::OrderA) {
        table.NoProductsSelected();
        // The brushes standing on the page left are put away (either
        // direction, also on the backward swipe of the first page).
        for (std::size_t i = 0; i < kBrushCount; ++i) {
            const auto brush = static_cast<Brush>(i);
            if (Table::PageOf(BrushOf(brush).button) == pageLeft) {
                table.LowerBrush(brush);
            }
        }
        MenuReset();
    } else {
        MenuReset();
        table.NoProductsSelected();
    }
    table.ActivateTableButtons();
    table.DeselectElements();
    table.CloseListsNotOn(_page);

    // The only guard against overlapping page slides.
    Invoke(&SwipeTableElements::EndPageLock, 0.5);
}

void SwipeTableElements::Praise(const Transition& row) {
    if (_counter >= row.praiseThreshold && _soundManager != nullptr) {
        const auto& sounds = row.pairing == Pairing::Usual ? kUsualPraise : kReversedPraise;
        PlaySound(sounds[_exclamations ? 1 : 0]);
        _exclamations = !_exclamations;
    }
    _counter = 0;
}

void SwipeTableElements::MenuReset() {
    MenuButtons& menu = *_menuButtonsAnimation;
    if (menu._openMenu) {
        return;
    }
    // The menu group's unfold, without its sound and whatever its lock says.
    menu._openMenuAnimation->Play(MenuButtons::kMenuBarClips[1]);
    menu._homeButtonAnimation->Play(MenuButtons::kHomeButtonClips[1]);
    menu._openMenu = true;
}

void SwipeTableElements::ToFinishPage() {
    _finishAnimator->Play(kFinishUiClip);
    _girlPosition->Play(kGirlMovementRightClip);
    PlayOn(_sideCategoryButtons, kPickMenuOutClip);
    MenuButtons& menu = *_menuButtonsAnimation;
    if (menu._openMenu) {
        _backMenuButtonsAnimation->Play(kInvisibleButtonsClip);
    } else {
        // The buttons hide once the menu group is back in place.
        MenuReset();
        _pendingButtonHides.push_back(_finishVisits + 1);
        Invoke(&SwipeTableElements::DeactivateButtons, 1.2);
    }
    _switchPage = false;
    _onFinishPage = true;
    ++_finishVisits;
    Table& table = *_tableButtonsManager;
    table.NoProductsSelected();
    table.ActivateTableButtons();
    table.DeselectElements();
    table.CloseListsNotOn(-1);  // no table page shows
}

void SwipeTableElements::LeaveFinishPage() {
    if (!_onFinishPage) {
        return;
    }
    _finishAnimator->Play(BackButton::kFinishBackUiClip);
    _backMenuButtonsAnimation->Play(BackButton::kVisibleButtonsClip);
    SwitchFrame();
    SwitchPage();
}

void SwipeTableElements::EndPageLock() {
    if (!_onFinishPage) {
        _switchPage = true;
    }
}

void SwipeTableElements::DeactivateButtons() {
    // The calls come due in the order they were asked for, each for one visit
    // of the finish page. Once the back or home button has left that visit
    // the buttons are back for good: hiding them then would strand the
    // player without them.
    if (_pendingButtonHides.empty()) {
        return;
    }
    const std::uint32_t visit = _pendingButtonHides.front();
    _pendingButtonHides.pop_front();
    if (_onFinishPage && visit == _finishVisits) {
        _backMenuButtonsAnimation->Play(kInvisibleButtonsClip);
    }
}

void SwipeTableElements::SwitchFrame() {
    for (engine::GameObject* frame : _frames) {
        if (frame != nullptr) {
            frame->SetActive(false);
        }
    }
}

void SwipeTableElements::PlaySound(std::string_view name) {
    if (_soundManager != nullptr) {
        _soundManager->PlayButtonsSound(name, true);
    }
}

const engine::FieldTable* SwipeTableElements::fields() const {
    using T = SwipeTableElements;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("SwipeTableElements")
            .Holds("_swipeAnimator", &T::_swipeAnimator, engine::HasClips(kSwipeClips))
            .Holds("_finishAnimator", &T::_finishAnimator, engine::HasClip(kFinishUiClip))
            .Holds("_backMenuButtonsAnimation", &T::_backMenuButtonsAnimation,
                   engine::HasClip(kInvisibleButtonsClip))
            .Ref("_tableButtonsManager", &T::_tableButtonsManager)
            .Holds("_sideCategoryButtons", &T::_sideCategoryButtons,
                   engine::HasClip(kPickMenuOutClip))
            .Ref("_menuButtonsAnimation", &T::_menuButtonsAnimation)
            .Optional("_framesChanging", &T::_framesChanging)
            .Optional("_soundManager", &T::_soundManager)
            .Ref("_congratsStars", &T::_congratsStars)
            .Holds("_girlPosition", &T::_girlPosition, engine::HasClip(kGirlMovementRightClip))
            .List("_frames", &T::_frames)
            .Shows("Page", &T::Page)
            .Shows("GameStarted", &T::GameStarted)
            .Shows("_switchPage", &T::_switchPage)
            .Shows("Frame", &T::Frame);
    return &kFields;
}

}  // namespace game
