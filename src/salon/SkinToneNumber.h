#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The entry of one painted skin tone (tones 2 and 3): true while this tone is
// the one picked. The tone buttons write it; the skin-tone paint layers read
// it every frame. It has no used flag and no lock. Its start value is scene
// data (SetIsChangingThisSkintone before the first frame).
class SkinToneNumber : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    bool IsChangingThisSkintone() const { return _isChangingThisSkintone; }
    void SetIsChangingThisSkintone(bool on) { _isChangingThisSkintone = on; }

  private:
    bool _isChangingThisSkintone = false;
};

}  // namespace game
