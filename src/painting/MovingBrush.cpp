#include "painting/MovingBrush.h"

#include "platform/ui/Animation.h"

namespace game {

void MovingBrush::WhileDragged() {
    // Started once and kept, not restarted every drag frame: a restart would
    // hold the clip at its first instant.
    if (_eyes != nullptr && !_eyes->IsPlaying("ClosedEyesAnimation")) {
        _eyes->Play("ClosedEyesAnimation");
    }
}

void MovingBrush::WhenReleased() {
    if (_eyes != nullptr) {
        _eyes->Play("Blink");
    }
}

}  // namespace game
