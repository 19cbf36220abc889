#include "navigation/PickListButtonsScroll.h"

#include "platform/core/Fields.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationFields.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundManager.h"

namespace game {

namespace {

std::string_view ListName(Category category) {
    const ColourRow* colours = ColoursOf(category);
    return colours != nullptr ? colours->buttonPrefix : "Blush";
}

}  // namespace

// The table's list's page (the blush's) is the category table's to reset; the others start
// over whenever their list is shown (its panel clip shows the first page).
void PickListButtonsScroll::OnEnable() {
    const ColourRow* colours = ColoursOf(category_);
    if (colours == nullptr || !colours->tablePager) {
        _pageNumber = 0;
    }
}

std::string PickListButtonsScroll::ClipName(int page, bool later) const {
    return std::string(ListName(category_)) + std::to_string(page + 1) + "Page" +
           (later ? "Down" : "Up") + "Animation";
}

std::vector<std::string> PickListButtonsScroll::ClipNames() const {
    std::vector<std::string> names;
    for (int page = 1; page < pages_; ++page) {
        names.push_back(ClipName(page, true));
    }
    for (int page = pages_ - 2; page >= 0; --page) {
        names.push_back(ClipName(page, false));
    }
    return names;
}

void PickListButtonsScroll::UpperPage() {
    Turn(true);
}

void PickListButtonsScroll::DownPage() {
    Turn(false);
}

void PickListButtonsScroll::Turn(bool upper) {
    if (!_makeupSalonManager->IsChanging(category_)) {
        return;
    }
    // A page on, or at the end of the list none: the arrow answers either way.
    SoundManager::PlayIn(scene(), "SideButtons");
    // A page outside the list (the last page for UpperPage, the first for
    // DownPage, or any value set from outside) plays nothing. A tap does not
    // wait for the previous clip to end.
    const std::int32_t to = upper ? _pageNumber + 1 : _pageNumber - 1;
    const bool fromInside = _pageNumber >= 0 && _pageNumber < pages_;
    if (!fromInside || to < 0 || to >= pages_) {
        return;
    }
    _scrollButtonsAnimator->Play(ClipName(to, upper));
    _pageNumber = to;
}

const engine::FieldTable* PickListButtonsScroll::fields() const {
    using T = PickListButtonsScroll;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("PickListButtonsScroll")
            .Ref("_makeupSalonManager", &T::_makeupSalonManager)
            .Holds("_scrollButtonsAnimator", &T::_scrollButtonsAnimator,
                   engine::HasClipsOf([](const T& p) { return p.ClipNames(); }))
            .Shows("PageNumber", &T::PageNumber);
    return &kFields;
}

}  // namespace game
