#pragma once

#include "painting/MovingBrush.h"
#include "palettes/ColourPalette.h"

namespace game {

// The gloss has no colours: only its brush, armed and disarmed by the
// category table. A scene sets `_movingBrush`.
class GlossController : public engine::Behaviour {
  public:
    void ActivateGlossBrush() { _movingBrush->SetActivateBrush(true); }
    void DeactivateGlossBrush() { _movingBrush->SetActivateBrush(false); }

    MovingBrush* _movingBrush = nullptr;
};

}  // namespace game
