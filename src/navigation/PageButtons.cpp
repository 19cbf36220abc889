/*
 * Each LateUpdate works out one flag from the navigator's state and applies it to the whole button
 * list, so nothing has to tell the buttons when that state changes.
 */
#include "navigation/PageButtons.h"

#include "navigation/SwipeTableElements.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace game {

void PageButtons::LateUpdate() {
    // With no navigator the buttons keep the state they already have.
    if (_navigator == nullptr) {
        return;
    }
    const bool turning = _navigator->GameStarted() && !_navigator->OnFinishPage();
    for (engine::GameObject* button : _buttons) {
        // SetActive is called only for a button whose own state differs from the flag.
        if (button != nullptr && button->activeSelf() != turning) {
            button->SetActive(turning);
        }
    }
}

const engine::FieldTable* PageButtons::fields() const {
    using T = PageButtons;
    static const engine::Fields<T> kFields = engine::Fields<T>("PageButtons")
                                                 .Optional("_navigator", &T::_navigator)
                                                 .Optional("_buttons", &T::_buttons);
    return &kFields;
}

}  // namespace game
