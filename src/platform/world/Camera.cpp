/*
 * Converts between screen pixels and world units around the canvas centre, which corresponds to
 * the camera's position, and picks a scene's main camera. Both conversions share MappingOf, so
 * they stay inverses of each other.
 */
#include "platform/world/Camera.h"

#include "platform/core/Engine.h"

namespace engine {

namespace {
// World units per screen pixel, and the canvas centre in screen pixels.
struct Mapping {
    float unitsPerPixel;
    Vec2 centre;
};
Mapping MappingOf(const Camera& cam) {
    const Screen& screen = cam.scene().engine().screen();
    // A canvas without height counts as one pixel high, which avoids dividing by zero.
    const float h = screen.canvas.height > 0 ? screen.canvas.height : 1.0f;
    return {2.0f * cam.orthographicSize() / h,
            {screen.canvas.x + screen.canvas.width * 0.5f,
             screen.canvas.y + screen.canvas.height * 0.5f}};
}
}  // namespace

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    const Mapping m = MappingOf(*this);
    const Vec3 c = transform().position();
    // With size 9.6 and a 1080 x 1920 canvas at the origin, a pixel is 0.01 units: screen x 640
    // lies (640 - 540) * 0.01 = 1 unit right of the camera.
    return {c.x + (s.x - m.centre.x) * m.unitsPerPixel, c.y + (s.y - m.centre.y) * m.unitsPerPixel,
            c.z + s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    const Mapping m = MappingOf(*this);
    const Vec3 c = transform().position();
    return {m.centre.x + (w.x - c.x) / m.unitsPerPixel, m.centre.y + (w.y - c.y) / m.unitsPerPixel,
            w.z - c.z};
}

Camera* Camera::main(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* cam : scene.ComponentsOfType<Camera>()) {
        if (cam->gameObject().destroyed() || !cam->isActiveAndEnabled()) {
            continue;
        }
        if (cam->gameObject().tag() == "MainCamera") {
            return cam;
        }
        // Kept only as the fallback; the scan goes on in case a tagged camera follows.
        if (first == nullptr) {
            first = cam;
        }
    }
    return first;
}

}  // namespace engine
