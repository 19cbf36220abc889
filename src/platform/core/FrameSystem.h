#pragma once

namespace engine {

class Scene;

// An engine system that takes part in the frame at fixed points (input,
// animation, rendering). Systems run in the order they were added.
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    // Step 1: this frame's pointer state, clicks and drag notifications.
    virtual void Input(Scene&) {}
    // Step 6: animation clips and particles advance by the frame's delta.
    virtual void Animate(Scene&, float /*deltaTime*/) {}
    // Step 7: draw the scene.
    virtual void Render(Scene&) {}
    // The current scene is about to be destroyed (drop what refers to it).
    virtual void SceneUnloading(Scene&) {}
};

}  // namespace engine
