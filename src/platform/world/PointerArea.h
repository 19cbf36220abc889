#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Rect.h"

namespace engine {

// The area by which the player grabs an object to drag it, in the object's
// local units (like a collider's box). Separate from the colliders that the
// 2D point query sees, so a dragged tool never hits itself. A press goes to
// the topmost enabled area under the pointer (nearest the camera, then the
// most recently created); that object then receives OnPointerDrag() every
// frame while the pointer stays down and OnPointerDragEnd() once when it goes
// up.
class PointerArea : public Component {
  public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o) { offset_ = o; }
    Bounds2D bounds() const;

  private:
    Vec2 size_{1, 1};
    Vec2 offset_{};
};

}  // namespace engine
