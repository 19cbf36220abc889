#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

// A placed stone or sparkle: it follows the finger that drags it, with no
// arming and no use flag, and stays where it is dropped, at world depth -1.
// The sparkle template carries it together with a PointerArea (what the
// finger grabs); the scene sets `_distance`.
class MovingStones : public engine::Behaviour {
  public:
    void OnPointerDrag() override;
    void OnPointerDragEnd(const engine::PointerEventData& data) override;

    // Where the stone was last dropped (world x, y and depth -1).
    engine::Vec3 originalPosition() const { return _originalPosition; }

    float _distance = 11;  // depth in front of the camera while dragged

  private:
    engine::Vec3 _originalPosition{};
};

}  // namespace game
