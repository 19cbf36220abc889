/*
 * Composes transforms up the chain of parents. Each world query applies this object's own step and
 * recurses through the owner's parent until there is none; nothing is cached, so a change to a
 * parent shows in the next call. The world setters take the parents' part out and store only a
 * local value.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace engine {

namespace {
const Transform* ParentOf(const GameObject* owner) {
    return owner->parent() != nullptr ? &owner->parent()->transform() : nullptr;
}
}  // namespace

// Scales, rotates, translates, then passes the result to the parent, whose local space it is now
// in. With position (10, 0), rotation 90 and scale 2, the point (1, 0) goes to (2, 0), (0, 2) and
// then (10, 2).
Vec3 Transform::TransformPoint(Vec3 p) const {
    const float r = localRotation_ * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    const float x = p.x * localScale_.x, y = p.y * localScale_.y;
    Vec3 out{localPosition_.x + c * x - s * y, localPosition_.y + s * x + c * y,
             localPosition_.z + p.z * localScale_.z};
    const Transform* parent = ParentOf(owner_);
    return parent != nullptr ? parent->TransformPoint(out) : out;
}

// Undoes TransformPoint in the opposite order: the parents first, then translation, rotation and
// scale.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* parent = ParentOf(owner_);
    Vec3 p = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    p = p - localPosition_;
    const float r = -localRotation_ * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    // A zero scale cannot be undone; dividing by 1 avoids infinities.
    const auto safe = [](float v) { return v == 0.0f ? 1.0f : v; };
    return {(c * p.x - s * p.y) / safe(localScale_.x), (s * p.x + c * p.y) / safe(localScale_.y),
            p.z / safe(localScale_.z)};
}

Vec3 Transform::position() const {
    const Transform* parent = ParentOf(owner_);
    return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = ParentOf(owner_);
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

// A plain sum, not wrapped: 300 under a parent at 100 gives 400.
float Transform::rotation() const {
    const Transform* parent = ParentOf(owner_);
    return localRotation_ + (parent != nullptr ? parent->rotation() : 0.0f);
}

void Transform::SetRotation(float degrees) {
    const Transform* parent = ParentOf(owner_);
    localRotation_ = degrees - (parent != nullptr ? parent->rotation() : 0.0f);
}

// Multiplies axis by axis and ignores rotation, so it is only approximate for a rotated object
// under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    const Transform* parent = ParentOf(owner_);
    if (parent == nullptr) {
        return localScale_;
    }
    const Vec3 ps = parent->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Bounds2D WorldBounds(const Transform& t, Vec2 offset, Vec2 size) {
    const Vec2 h = size * 0.5f;
    // Starts inside out, so the first corner replaces both ends.
    Bounds2D b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
        const Vec3 w = t.TransformPoint({offset.x + c.x, offset.y + c.y, 0});
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y)};
    }
    return b;
}

}  // namespace engine
