#include "shell/RotateFlareHolder.h"

#include <cmath>
#include <numbers>

#include "platform/core/Transform.h"

namespace game {

namespace {

using Orientation = RotateFlareHolder::Orientation;

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

Orientation AxisAngle(engine::Vec3 axis, double degrees) {
    const double half = degrees * kRadPerDeg / 2;
    const double s = std::sin(half);
    return {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

// a then b, b about a's axes.
Orientation operator*(const Orientation& a, const Orientation& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Orientation Normalized(const Orientation& q) {
    const double n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return {q.w / n, q.x / n, q.y / n, q.z / n};
}

}  // namespace

void RotateFlareHolder::Start() {
    _orientation = AxisAngle({0, 0, 1}, transform().localRotation());
    _startScale = transform().localScale();
}

void RotateFlareHolder::Update() {
    // A decoration: it holds still while the game rests.
    const double d = decorationDeltaTime();
    for (const Turn& turn : kTurns) {
        _orientation = _orientation * AxisAngle(turn.axis, turn.degreesPerSecond * d);
    }
    // Keeps rounding from growing over a long run.
    _orientation = Normalized(_orientation);
    ShowFlat();
}

void RotateFlareHolder::ShowFlat() {
    const auto& [w, x, y, z] = _orientation;
    // The flat view: where the object's own x and y axes (scaled as the
    // scene set them) land on the screen plane.
    const double ax = (1 - 2 * (y * y + z * z)) * _startScale.x;
    const double ay = 2 * (x * y + w * z) * _startScale.x;
    const double bx = 2 * (x * y - w * z) * _startScale.y;
    const double by = (1 - 2 * (x * x + z * z)) * _startScale.y;
    // Rotation and a signed scale along the rotated axes: the x axis lands
    // exactly, and the area (and so the mirroring) is kept; the slight shear
    // of a tilted view is not drawn.
    const double a = std::hypot(ax, ay);
    double angle = 0;
    double scaleX = 0;
    double scaleY = 0;
    if (a > 1e-9) {
        angle = std::atan2(ay, ax);
        scaleX = a;
        scaleY = (ax * by - ay * bx) / a;
    } else {
        // Seen edge on along x: the y axis gives the turn.
        angle = std::atan2(-bx, by);
        scaleY = std::hypot(bx, by);
    }
    transform().SetLocalRotation(static_cast<float>(angle / kRadPerDeg));
    transform().SetLocalScale(
        {static_cast<float>(scaleX), static_cast<float>(scaleY), _startScale.z});
}

}  // namespace game
