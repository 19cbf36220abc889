#pragma once

#include "platform/core/Component.h"

namespace engine {

class Scene;

// Marks a UI element that covers the whole game while it is shown: a modal
// panel, a full-screen advertisement, the grown-ups gate. While an active
// cover is in the scene the pointer is captured by the covers: the input
// step gives presses only to UI elements (the cover's own buttons, and
// anything drawn over it), starts no drag and ends a drag in progress, and
// Input::pointerCaptured() tells every other reader of the raw pointer (the
// page navigator's swipe) to leave it alone. A gesture that began under a
// cover stays captured until it is released, even if the cover goes first
// (the release that closes a panel is the panel's). A banner is not a cover.
class PointerCover : public Component {
  public:
    // Whether any active, enabled cover is in the scene.
    static bool AnyIn(const Scene& scene);
};

}  // namespace engine
