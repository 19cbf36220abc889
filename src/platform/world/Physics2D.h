#pragma once

#include "platform/core/Math.h"
#include "platform/world/BoxCollider2D.h"

namespace engine {

class Scene;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;  // null: nothing was hit
    Vec2 point;
    explicit operator bool() const { return collider != nullptr; }
};

// 2D physics queries over a scene's colliders.
class Physics2D {
  public:
    // A ray of zero length at `point`: the first enabled collider (on an
    // active object, in creation order) whose world box contains the point,
    // edges included. Pointer areas are not colliders and are never hit.
    static RaycastHit2D Raycast(const Scene& scene, Vec2 point);
};

}  // namespace engine
