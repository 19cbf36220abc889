/*
 * Drags a placed stone with the pointer and decides on release whether it stays or glides back to
 * its slot. The time left of the flight is the only state: a drop off the face sets it, Update
 * runs it down, and a new drag zeroes it so that the two never move the stone at once.
 */
#include "painting/MovingStones.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/world/BoxCollider2D.h"

#include "painting/BrushTool.h"
#include "platform/core/Transform.h"
#include "platform/world/PointerArea.h"

namespace game {

void MovingStones::OnPointerDrag() {
    flyLeft_ = 0;  // caught on its way back
    FollowPointer(*this, _distance);
}

void MovingStones::OnPointerDragEnd(const engine::PointerEventData& /*data*/) {
    const engine::Vec3 dropped = transform().position();
    if (_face != nullptr && !_face->bounds().Contains(dropped.xy())) {
        flyFrom_ = {dropped.x, dropped.y, -1};
        // Also the goal of the flight, so originalPosition() gives the slot from this moment on,
        // before the stone has arrived.
        _originalPosition = {_slot.x, _slot.y, -1};
        flyLeft_ = kFlyBackSeconds;
        transform().SetPosition(flyFrom_);
        return;
    }
    _originalPosition = {dropped.x, dropped.y, -1};
    transform().SetPosition(_originalPosition);
}

void MovingStones::Update() {
    if (flyLeft_ <= 0) {
        return;
    }
    // Held at zero so that t ends at exactly 1 and a long frame cannot carry the stone past its
    // slot.
    flyLeft_ = std::max(0.0f, flyLeft_ - static_cast<float>(engine().time().deltaTime()));
    // Eased out: quick at first, settling into the slot.
    const float t = 1 - flyLeft_ / kFlyBackSeconds;
    // Halfway through the time, t is 0.5 and eased is 0.75, so three quarters of the way is
    // already done.
    const float eased = 1 - (1 - t) * (1 - t);
    transform().SetPosition(flyFrom_ + (_originalPosition - flyFrom_) * eased);
}

const engine::FieldTable* MovingStones::fields() const {
    using T = MovingStones;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("MovingStones")
            .Optional("_face", &T::_face)
            .Where([](const T& stone, engine::FieldCheck& c) {
                // An active stone is a sparkle already placed; the remove button
                // takes every one away.
                if (stone.gameObject().GetComponent<engine::PointerArea>() == nullptr) {
                    c.Fault("has no pointer area: it cannot be dragged");
                }
            });
    return &kFields;
}

}  // namespace game
