/*
 * Turns taps and drags on objects or screen points into queued pointer events, with frame breaks
 * spacing out a drag.
 */
#include "platform/headless/HeadlessInput.h"

#include <algorithm>

namespace engine::headless {

bool HeadlessInput::Tap(const GameObject& object) {
    const auto at = ScreenPointOf(object);
    if (!at) {
        return false;
    }
    InputSystem::Tap(*at);
    return true;
}

bool HeadlessInput::Drag(const GameObject& object, Vec2 to, int frames) {
    const auto at = ScreenPointOf(object);
    if (!at) {
        return false;
    }
    Drag(*at, to, frames);
    return true;
}

void HeadlessInput::Drag(Vec2 from, Vec2 to, int frames) {
    frames = std::max(frames, 1);
    PointerDown(from);
    // From x = 0 to 100 over 4 frames the moves land on 25, 50, 75 and exactly 100.
    for (int i = 1; i <= frames; ++i) {
        FrameBreak();
        PointerMove(from + (to - from) * (static_cast<float>(i) / frames));
    }
    FrameBreak();
    PointerUp(to);
}

}  // namespace engine::headless
