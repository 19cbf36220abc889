#include "salon/ColourEntry.h"

namespace game {

void ColourEntry::Start() {
    if (const LockableItem* source = LockSource()) {
        SetVideoLocked(source->VideoLocked());
    }
}

}  // namespace game
