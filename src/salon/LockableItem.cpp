/*
 * Runs a lock badge's two late steps: one hides it after the unlock, the other wiggles it around
 * its rest angle, with wiggleLeft_ as countdown and running flag.
 */
#include "salon/LockableItem.h"

#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UI.h"

namespace game {

void LockableItem::BadgeStep() {
    if (_type == TypeItemUnlocked::Video && !_videoLocked && _statusItem != nullptr) {
        _statusItem->SetEnabled(false);
    }
}

void LockableItem::WiggleBadge() {
    if (_statusItem == nullptr || !_statusItem->isActiveAndEnabled()) {
        return;
    }
    // A call during a wiggle only restarts the countdown; taking the tilted angle as the rest
    // would leave the badge crooked.
    if (wiggleLeft_ <= 0) {
        badgeRest_ = _statusItem->transform().localRotation();
    }
    wiggleLeft_ = kWiggleSeconds;
}

void LockableItem::WiggleStep() {
    if (wiggleLeft_ <= 0 || _statusItem == nullptr) {
        return;
    }
    wiggleLeft_ -= static_cast<float>(engine().time().deltaTime());
    engine::Transform& badge = _statusItem->transform();
    if (wiggleLeft_ <= 0) {
        wiggleLeft_ = 0;
        badge.SetLocalRotation(badgeRest_);
        return;
    }
    // Four swings a second, fading out: a "no" shake of the head.
    const float t = kWiggleSeconds - wiggleLeft_;
    // At t = 0.0625 the sine is 1 and the fade 0.4375 / 0.5, giving 14.
    const float swing =
        16.0f * std::sin(t * 8.0f * std::numbers::pi_v<float>) * (wiggleLeft_ / kWiggleSeconds);
    badge.SetLocalRotation(badgeRest_ + swing);
}

}  // namespace game
