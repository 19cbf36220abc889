#include "painting/MovingStones.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/world/BoxCollider2D.h"

#include "painting/BrushTool.h"
#include "platform/core/Transform.h"

namespace game {

void MovingStones::OnPointerDrag() {
    flyLeft_ = 0;  // caught on its way back
    FollowPointer(*this, _distance);
}

void MovingStones::OnPointerDragEnd(const engine::PointerEventData& /*data*/) {
    const engine::Vec3 dropped = transform().position();
    if (_face != nullptr && !_face->bounds().Contains(dropped.xy())) {
        flyFrom_ = {dropped.x, dropped.y, -1};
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
    flyLeft_ = std::max(0.0f, flyLeft_ - static_cast<float>(engine().time().deltaTime()));
    // Eased out: quick at first, settling into the slot.
    const float t = 1 - flyLeft_ / kFlyBackSeconds;
    const float eased = 1 - (1 - t) * (1 - t);
    transform().SetPosition(flyFrom_ + (_originalPosition - flyFrom_) * eased);
}

}  // namespace game
