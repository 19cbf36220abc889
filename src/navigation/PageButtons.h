#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class SwipeTableElements;

// The table's page buttons show only where they can turn a page: once the
// game has started and while the finish page is not up (where the table
// does not turn until its back button). Their taps go to the navigator's
// Turn, as a swipe's do (wired by the scene).
//
// Scene values: `_navigator` and `_buttons`.
class PageButtons : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    void LateUpdate() override;

    SwipeTableElements* _navigator = nullptr;
    std::vector<engine::GameObject*> _buttons;
};

}  // namespace game
