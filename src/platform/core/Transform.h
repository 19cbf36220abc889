#pragma once

#include "platform/core/Math.h"
#include "platform/core/Rect.h"

namespace engine {

class GameObject;

// Position, rotation (degrees about the view axis: the world is 2D) and scale,
// local to the parent. World values are composed through the parents.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float degrees);
    Vec3 lossyScale() const;

    // Maps a point from this transform's local space to the world and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

  private:
    friend class GameObject;
    GameObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

// The world axis-aligned box around a local box (offset, size) of a transform.
Bounds2D WorldBounds(const Transform& transform, Vec2 offset, Vec2 size);

}  // namespace engine
