#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "navigation/PageClips.h"
#include "platform/core/Behaviour.h"

namespace engine {
class Animation;
class Button;
class GameObject;
}  // namespace engine

namespace game {

class SwipeTableElements;
class TableButtonsManager;

// The photo button of the table: at any time it slides the current table
// page away with that page's clip, puts away every raised brush but the
// glitter eyeliner's, and 0.3 s later shows the finish page. The navigator's
// page becomes 7, so that the finish page's back button returns to the last
// table page. It plays no sound of its own and works while a page slide is
// still running.
//
// A scene sets every field; `_finishPagesAnimator` holds
// kPageClips.For(number of table pages).
class FotoButton : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // The clips that slide a table page away: "Page1FotoAnimation" for
    // page 0.
    static constexpr PageClips kPageClips{"Foto"};

    // Makes LastPage the click action of `_fotoButton`.
    void Start() override;
    // Leaves the table for the finish page.
    void LastPage();
    // Run 0.3 s after LastPage: the finish page comes in.
    void Finish();

    engine::Button* _fotoButton = nullptr;
    TableButtonsManager* _tableButtonsManager = nullptr;
    // The table pages; only their number is used.
    std::vector<engine::GameObject*> _tablePages;
    // The navigator, for its page.
    SwipeTableElements* _pageNumber = nullptr;
    engine::Animation* _finishPagesAnimator = nullptr;
    // The navigator, for ToFinishPage (the same one as `_pageNumber`).
    SwipeTableElements* _swipeTableElements = nullptr;
};

}  // namespace game
