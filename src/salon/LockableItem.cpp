/*
 * Hides the lock badge of an item once its video lock is gone, and shakes it on request.
 * WiggleBadge only starts the countdown wiggleLeft_; LateUpdate then runs BadgeStep and
 * WiggleStep, which turns the badge until the countdown ends.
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

// A hidden badge is not shaken.
void LockableItem::WiggleBadge() {
    if (_statusItem == nullptr || !_statusItem->isActiveAndEnabled()) {
        return;
    }
    // The rest angle is taken only when no wiggle is running. A second tap in mid-swing restarts
    // the time but must not store a tilted angle as the rest.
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
    // Puts back the exact rest angle, so no tilt is left over.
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

const engine::Fields<LockableItem>& LockableItem::Declared() {
    using T = LockableItem;
    static const engine::Fields<T> kFields = engine::Fields<T>()
                                                 .Optional("_statusItem", &T::_statusItem)
                                                 .Where([](const T& item, engine::FieldCheck& c) {
                                                     // Only an item a video unlocks has a badge to
                                                     // hide.
                                                     if (item._type == TypeItemUnlocked::Video) {
                                                         c.Ref("_statusItem", item._statusItem);
                                                     }
                                                 })
                                                 .Shows("VideoLocked", &T::VideoLocked);
    return kFields;
}

}  // namespace game
