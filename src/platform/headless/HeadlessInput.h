#pragma once

#include "platform/input/InputSystem.h"

namespace engine::headless {

// Injected input for tests and scripts: the engine's input step
// (InputSystem: UI first, clicks, drags) fed from a queue instead of a
// window. Events wait in the queue and are applied in the input step of the
// coming frames (see InputQueue for how they are shared out among frames):
//
//     input.PointerDown({540, 300});   // frame 1: down
//     input.FrameBreak();
//     input.PointerMove({600, 300});   // frame 2: moved
//     input.PointerUp({600, 300});     // frame 3: up (never in the down's frame)
//
// The object-based helpers aim at where an object shows on the screen
// (InputSystem::ScreenPointOf); they return false, queueing nothing, when it
// cannot be placed.
class HeadlessInput : public InputSystem {
  public:
    using InputSystem::InputSystem;

    // Down and, in the next frame, up on the object.
    bool Tap(const GameObject& object);
    // Down on the object, then `frames` frames of moves in even steps to
    // `to` (screen pixels), then up there in the frame after.
    bool Drag(const GameObject& object, Vec2 to, int frames);
    // The same between two screen points.
    void Drag(Vec2 from, Vec2 to, int frames);

    using InputSystem::Tap;
};

}  // namespace engine::headless
