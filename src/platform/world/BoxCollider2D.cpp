/*
 * Derives a collider's tag and world box from its object on request, and answers the point query
 * with a linear scan that stops at the first match.
 */
#include "platform/world/BoxCollider2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/world/Physics2D.h"

namespace engine {

const std::string& BoxCollider2D::tag() const {
    return gameObject().tag();
}

Bounds2D BoxCollider2D::bounds() const {
    return WorldBounds(transform(), offset_, size_);
}

RaycastHit2D Physics2D::Raycast(const Scene& scene, Vec2 point) {
    for (BoxCollider2D* box : scene.ComponentsOfType<BoxCollider2D>()) {
        // The box is computed from the transform at each call, so it is tested last.
        if (box->enabled() && !box->gameObject().destroyed() &&
            box->gameObject().activeInHierarchy() && box->bounds().Contains(point)) {
            return {box, point};
        }
    }
    return {};
}

}  // namespace engine
