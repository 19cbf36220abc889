#include "navigation/PickListButtonsScroll.h"

#include "platform/ui/Animation.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace game {

namespace {

// One step of the pager: from this page, the clip that brings the next one
// into view. A tap does not wait for the previous clip to end.
struct PageStep {
    std::int32_t from;
    std::string_view clip;
    std::int32_t to;
};

constexpr std::array<PageStep, 2> kUpper{{
    {0, PickListButtonsScroll::kClipNames[0], 1},
    {1, PickListButtonsScroll::kClipNames[1], 2},
}};
constexpr std::array<PageStep, 2> kDown{{
    {2, PickListButtonsScroll::kClipNames[2], 1},
    {1, PickListButtonsScroll::kClipNames[3], 0},
}};

}  // namespace

void PickListButtonsScroll::UpperPage() {
    Turn(true);
}

void PickListButtonsScroll::DownPage() {
    Turn(false);
}

void PickListButtonsScroll::Turn(bool upper) {
    if (!_makeupSalonManager->IsChanging(Category::Blush)) {
        return;
    }
    // A page on, or at the end of the list none: the arrow answers either way.
    SoundManager::PlayIn(scene(), "SideButtons");
    // A page the steps do not name (the last page for UpperPage, the first
    // for DownPage, or any value set from outside) plays nothing.
    for (const PageStep& step : upper ? kUpper : kDown) {
        if (step.from == _pageNumber) {
            _scrollButtonsAnimator->Play(step.clip);
            _pageNumber = step.to;
            return;
        }
    }
}

}  // namespace game
