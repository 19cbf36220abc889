#pragma once

#include "platform/core/Component.h"

namespace engine {

class Button;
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
//
// The device's back key belongs to the topmost cover too (the input step
// hands it over, and the game beneath never sees it): it clicks the cover's
// back button, its own close, cancel or stay button, so that Back closes
// exactly what a tap on that button would. A cover without one keeps the key
// and nothing happens: a full-screen ad, which takes the key on a phone.
class PointerCover : public Component {
  public:
    // Whether any active, enabled cover is in the scene.
    static bool AnyIn(const Scene& scene);

    Button* backButton() const { return backButton_; }
    void SetBackButton(Button* button) { backButton_ = button; }

  private:
    Button* backButton_ = nullptr;
};

}  // namespace engine
