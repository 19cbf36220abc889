/*
 * Adds one more listener to the first tone button, which switches the brush on when that button is
 * clicked.
 */
#include "accessories/SkintonePickButtons.h"

#include "painting/MovingBrush.h"
#include "platform/core/Fields.h"
#include "platform/ui/UI.h"

namespace game {

void SkintonePickButtons::Start() {
    // The brush pointer is read at the click, not at Start, so the field must still be set then.
    _skintone1Button->AddListener([this] { _movingBrush->SetActivateBrush(true); });
}

const engine::FieldTable* SkintonePickButtons::fields() const {
    using T = SkintonePickButtons;
    // Buttons 2 and 3 may stay empty because no code here reads them; the first button and the
    // brush are used unchecked.
    static const engine::Fields<T> kFields = engine::Fields<T>("SkintonePickButtons")
                                                 .Ref("_skintone1Button", &T::_skintone1Button)
                                                 .Optional("_skintone2Button", &T::_skintone2Button)
                                                 .Optional("_skintone3Button", &T::_skintone3Button)
                                                 .Ref("_movingBrush", &T::_movingBrush);
    return &kFields;
}

}  // namespace game
