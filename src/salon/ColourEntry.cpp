/*
 * Start copies the source's lock, or keeps its own without one.
 */
#include "salon/ColourEntry.h"

namespace game {

void ColourEntry::Start() {
    if (_lockSource != nullptr) {
        SetVideoLocked(_lockSource->VideoLocked());
    }
}

}  // namespace game
