#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Scene;

// An orthographic camera looking along +z. `orthographicSize` is half the
// canvas height in world units (1920 px at 100 px per unit: 9.6). The canvas
// is cleared to its background colour before the world is drawn.
class Camera : public Component {
  public:
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }

    // Screen point (pixels, origin bottom-left; z = distance in front of the
    // camera) to world point, through the letterboxed canvas.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // The scene's main camera: the first active one tagged "MainCamera",
    // else the first active camera; null if none.
    static Camera* main(const Scene& scene);

  private:
    float orthographicSize_ = 9.6f;
    Color background_{0.19f, 0.30f, 0.47f, 1};
};

}  // namespace engine
