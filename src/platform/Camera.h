#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Scene;

// An orthographic camera looking along +z. `orthographicSize` is half the
// canvas height in world units (1920 px at 100 px per unit: 9.6).
class Camera : public Component {
  public:
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }

    // Screen point (pixels, origin bottom-left; z = distance in front of the
    // camera) to world point, through the letterboxed canvas.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // The scene's main camera: the first active one tagged "MainCamera",
    // else the first active camera; null if none.
    static Camera* main(const Scene& scene);

  private:
    float orthographicSize_ = 9.6f;
};

}  // namespace engine
