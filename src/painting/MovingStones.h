#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {
class BoxCollider2D;
}  // namespace engine

namespace game {

// A placed stone or sparkle: it follows the finger that drags it, with no
// arming and no use flag, and stays where it is dropped on the face, at
// world depth -1. Dropped off the face it flies back to its slot (where it
// was put out) in kFlyBackSeconds, rather than vanishing under the
// interface. The sparkle template carries it together with a PointerArea
// (what the finger grabs); the scene sets `_distance` and `_face`, the item
// that puts it out `_slot`.
class MovingStones : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    static constexpr float kFlyBackSeconds = 0.3f;

    void Update() override;
    void OnPointerDrag() override;
    void OnPointerDragEnd(const engine::PointerEventData& data) override;

    bool flyingBack() const { return flyLeft_ > 0; }

    // Where the stone was last dropped (world x, y and depth -1).
    engine::Vec3 originalPosition() const { return _originalPosition; }

    float _distance = 11;                          // depth in front of the camera while dragged
    const engine::BoxCollider2D* _face = nullptr;  // where it may stay; null: anywhere
    engine::Vec3 _slot{};                          // where it flies back to

  private:
    engine::Vec3 _originalPosition{};
    engine::Vec3 flyFrom_{};
    float flyLeft_ = 0;
};

}  // namespace game
