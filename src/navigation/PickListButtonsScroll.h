#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "salon/Categories.h"

namespace engine {
class Animation;
}

namespace game {

class MakeupSalonManager;

// Pages through a pick list that holds more colours than fit at once, with
// two paging buttons beside the list (bound to UpperPage and DownPage in the
// scene). Works only while its category is being changed. The blush list
// (three pages) is the one the category table sets back to page 0 when the
// player picks a category other than skin tone; the other paged lists start
// on their first page each time they are shown. Paging plays no sound.
//
// A scene sets `_makeupSalonManager` and `_scrollButtonsAnimator` (which
// holds ClipNames()).
class PickListButtonsScroll : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // The blush list's scroll clips; each names the page (counted from 1)
    // that comes into view: UpperPage plays the two Down clips, DownPage the
    // two Up clips. The other lists' clips are named the same way after
    // their colour buttons ("Eyelashes2PageDownAnimation").
    static constexpr std::array<std::string_view, 4> kClipNames{
        "Blush2PageDownAnimation", "Blush3PageDownAnimation", "Blush2PageUpAnimation",
        "Blush1PageUpAnimation"};

    explicit PickListButtonsScroll(Category category = Category::Blush, int pages = 3)
        : category_(category), pages_(pages) {}

    void Start() override { _pageNumber = 0; }
    void OnEnable() override;

    // The next page (0 -> 1 -> ...); nothing on the last page.
    void UpperPage();
    // The previous page (... -> 1 -> 0); nothing on the first page.
    void DownPage();

    std::int32_t PageNumber() const { return _pageNumber; }
    void SetPageNumber(std::int32_t page) { _pageNumber = page; }
    Category category() const { return category_; }
    int pageCount() const { return pages_; }
    // The clip that brings `page` (from 0) into view, from the page before it
    // (`later`) or from the one after it.
    std::string ClipName(int page, bool later) const;
    // Every clip the pager plays: the later pages' Down clips, then the
    // earlier pages' Up clips.
    std::vector<std::string> ClipNames() const;

    MakeupSalonManager* _makeupSalonManager = nullptr;
    engine::Animation* _scrollButtonsAnimator = nullptr;

  private:
    void Turn(bool upper);

    Category category_;
    int pages_;
    std::int32_t _pageNumber = 0;
};

}  // namespace game
