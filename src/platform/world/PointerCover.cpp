/*
 * Asks the scene for its covers and stops at the first that is active, enabled and not marked
 * destroyed.
 */
#include "platform/world/PointerCover.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

bool PointerCover::AnyIn(const Scene& scene) {
    for (const PointerCover* c : scene.ComponentsOfType<PointerCover>()) {
        if (!c->gameObject().destroyed() && c->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
