#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"

namespace engine {
class Image;
}

namespace game {

// Kinds of lock an item can have.
enum class TypeItemUnlocked : std::int32_t {
    None = 0,   // the item has no lock
    Video = 1,  // locked behind a rewarded video while VideoLocked() is true
};

// The video lock shared by every lockable item: colour entries, accessory
// swappers and sparkle items derive from it. Whether a tap selects the item or
// asks for the video depends on VideoLocked() alone; `_type` only decides
// whether the badge goes away once the item is unlocked.
//
// Scene values: VideoLocked (through SetVideoLocked before the first frame),
// `_statusItem` and `_type`. Nothing here is stored between runs.
class LockableItem : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows; the
    // classes built on it include them.
    static const engine::Fields<LockableItem>& Declared();
    const engine::FieldTable* fields() const override { return &Declared(); }

    bool VideoLocked() const { return _videoLocked; }
    void SetVideoLocked(bool locked) { _videoLocked = locked; }

    // The badge step runs in the late step, after all normal per-frame work, so
    // an unlock made during this frame's updates hides the badge in this frame
    // and one made later (another late step) hides it in the next. A derived
    // item with late work of its own calls LockableItem::LateUpdate() from it.
    void LateUpdate() override {
        BadgeStep();
        WiggleStep();
    }

    // A Video item that is no longer locked hides its badge. Nothing shows it
    // again; a None item's badge stays as the scene shows it.
    void BadgeStep();

    // A tap on the locked item that cannot bring a video (none is loaded,
    // no network): the badge wiggles for kWiggleSeconds, so the child sees
    // why nothing happened. It changes nothing else.
    static constexpr float kWiggleSeconds = 0.5f;
    void WiggleBadge();
    bool wiggling() const { return wiggleLeft_ > 0; }

    engine::Image* _statusItem = nullptr;  // the lock badge on the item's button
    TypeItemUnlocked _type = TypeItemUnlocked::None;

  private:
    void WiggleStep();

    bool _videoLocked = false;
    float wiggleLeft_ = 0;
    float badgeRest_ = 0;  // the badge's own rotation
};

}  // namespace game
