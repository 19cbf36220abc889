#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Rect.h"

namespace engine {

// A box seen by the 2D point query. Its tag is its object's tag. `size` and
// `offset` are in the object's local units; the world bounds are the
// axis-aligned box around the transformed corners.
class BoxCollider2D : public Component {
  public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o) { offset_ = o; }

    const std::string& tag() const;
    Bounds2D bounds() const;

  private:
    Vec2 size_{1, 1};
    Vec2 offset_{};
};

}  // namespace engine
