#pragma once

#include <optional>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Math.h"
#include "platform/input/InputQueue.h"

namespace engine {

class Behaviour;
class Button;
class Engine;
class GameObject;
class Input;
class PointerArea;

// The input step of the frame (step 1), the same for every backend: applies
// the frame's share of the queued events to engine.input(), then dispatches
// the pointer, UI first:
//  - a press on a UI element that takes the pointer (an enabled Image that is
//    a raycast target, or an enabled Button) goes to the UI and never starts
//    a world drag; a release over the same Button (its own object, or a child
//    of it) that is still enabled, interactable and active clicks it;
//  - any other press grabs the topmost enabled PointerArea under the pointer
//    (nearest the camera, then the most recently created): its object's
//    active, enabled behaviours get OnPointerDrag() once per frame while the
//    pointer stays down (from the press frame on) and OnPointerDragEnd() once
//    in the frame it goes up. A press that began elsewhere drags nothing.
// While a PointerCover is up the pointer is captured: a press goes to the UI
// only (the cover takes it), none starts a drag, a drag in progress ends, and
// Input::pointerCaptured() is set for the frame, also for the rest of a
// gesture that began under a cover. The back key goes to the topmost cover
// (PointerCover): its back button is clicked and the key is taken, so the
// game sees it only when nothing covers it.
// Adds itself to the engine and removes itself when destroyed (destroy it
// before the engine).
class InputSystem : public FrameSystem {
  public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    InputQueue& queue() { return queue_; }
    // Shorthands for queue().
    void PointerDown(Vec2 screenPoint) { queue_.PointerDown(screenPoint); }
    void PointerMove(Vec2 screenPoint) { queue_.PointerMove(screenPoint); }
    void PointerUp(Vec2 screenPoint) { queue_.PointerUp(screenPoint); }
    void Tap(Vec2 screenPoint) { queue_.Tap(screenPoint); }
    void BackKey() { queue_.BackKey(); }
    void PageTurn(bool forward) { queue_.PageTurn(forward); }
    void FrameBreak() { queue_.FrameBreak(); }

    // The object whose pointer area the current press grabbed, or null.
    GameObject* dragged() const;

    // Where an object shows on the screen, for scripts and tests: a UI
    // element's centre, else the centre of its pointer area or collider (or
    // its position) through the main camera. Empty when it has no UIRect and
    // the scene has no camera.
    static std::optional<Vec2> ScreenPointOf(const GameObject& object);

    void Input(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;

  private:
    void SetPressed(const Scene& scene, Button* button);
    void Press(Scene& scene, Vec2 point);
    void Release(Scene& scene, Vec2 point);
    // Hands this frame's back key to the topmost cover, if any.
    void BackToTopCover(Scene& scene, engine::Input& input);
    bool DragAlive(const Scene& scene) const;
    void EndDrag(Vec2 point);

    Engine& engine_;
    InputQueue queue_;
    Button* pressedButton_ = nullptr;
    PointerArea* dragArea_ = nullptr;
    std::vector<Behaviour*> dragBehaviours_;
    bool gestureCaptured_ = false;  // the held press began under a cover (or met one)
};

}  // namespace engine
