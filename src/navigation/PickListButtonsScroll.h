#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class Animation;
}

namespace game {

class MakeupSalonManager;

// Pages through the blush pick list, which holds more colours than fit at
// once: three pages, scrolled by two paging buttons beside the list (bound
// to UpperPage and DownPage in the scene). Works only while blush is the
// category being changed. The category table sets the page back to 0 when
// the player picks a category other than skin tone. Paging plays no sound.
//
// A scene sets `_makeupSalonManager` and `_scrollButtonsAnimator` (which
// holds kClipNames).
class PickListButtonsScroll : public engine::Behaviour {
  public:
    // The scroll clips; each names the page (counted from 1) that comes into
    // view: UpperPage plays the two Down clips, DownPage the two Up clips.
    static constexpr std::array<std::string_view, 4> kClipNames{
        "Blush2PageDownAnimation", "Blush3PageDownAnimation", "Blush2PageUpAnimation",
        "Blush1PageUpAnimation"};

    void Start() override { _pageNumber = 0; }

    // The next page (0 -> 1 -> 2); nothing on the last page.
    void UpperPage();
    // The previous page (2 -> 1 -> 0); nothing on the first page.
    void DownPage();

    std::int32_t PageNumber() const { return _pageNumber; }
    void SetPageNumber(std::int32_t page) { _pageNumber = page; }

    MakeupSalonManager* _makeupSalonManager = nullptr;
    engine::Animation* _scrollButtonsAnimator = nullptr;

  private:
    void Turn(bool upper);

    std::int32_t _pageNumber = 0;
};

}  // namespace game
