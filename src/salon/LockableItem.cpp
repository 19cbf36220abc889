#include "salon/LockableItem.h"

#include "platform/ui/UI.h"

namespace game {

void LockableItem::BadgeStep() {
    if (_type == TypeItemUnlocked::Video && !_videoLocked && _statusItem != nullptr) {
        _statusItem->SetEnabled(false);
    }
}

}  // namespace game
