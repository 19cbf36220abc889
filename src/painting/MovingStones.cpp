/*
 * Lets a stone follow the pointer and settles its depth on release.
 */
#include "painting/MovingStones.h"

#include "painting/BrushTool.h"
#include "platform/core/Transform.h"

namespace game {

void MovingStones::OnPointerDrag() {
    FollowPointer(*this, _distance);
}

void MovingStones::OnPointerDragEnd(const engine::PointerEventData& /*data*/) {
    const engine::Vec3 dropped = transform().position();
    // Dropped at (2, 3, 1), it rests at (2, 3, -1).
    _originalPosition = {dropped.x, dropped.y, -1};
    transform().SetPosition(_originalPosition);
}

}  // namespace game
