/*
 * Computes the grab area's world box from its object's current transform.
 */
#include "platform/world/PointerArea.h"

#include "platform/core/GameObject.h"

namespace engine {

Bounds2D PointerArea::bounds() const {
    return WorldBounds(transform(), offset_, size_);
}

}  // namespace engine
