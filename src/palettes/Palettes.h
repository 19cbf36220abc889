#pragma once

#include "painting/MovingBrush.h"
#include "palettes/ColourPalette.h"

namespace game {

// The gloss has no colours: only its brush, armed and disarmed by the
// category table. A scene sets `_movingBrush`.
class GlossController : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    void ActivateGlossBrush() { _movingBrush->SetActivateBrush(true); }
    void DeactivateGlossBrush() { _movingBrush->SetActivateBrush(false); }

    MovingBrush* _movingBrush = nullptr;
};

}  // namespace game
