/*
 * Hooks the arming of the brush to the first button, at start.
 */
#include "accessories/SkintonePickButtons.h"

#include "painting/MovingBrush.h"
#include "platform/ui/UI.h"

namespace game {

void SkintonePickButtons::Start() {
    _skintone1Button->AddListener([this] { _movingBrush->SetActivateBrush(true); });
}

}  // namespace game
