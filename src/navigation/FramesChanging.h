#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class SoundManager;

// The frames button of the finish page: puts a decorative frame around the
// picture and shows the next frame of the cycle on each tap. The counter
// lives as long as the object: hiding the frames (the back button) keeps
// it, so the next visit goes on with the next frame.
//
// A scene sets `_framesButton`, `_frames` (the container), `_frame` (the
// frames, in the order shown) and `_soundManager`.
class FramesChanging : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // Makes ActivateFrames the click action of `_framesButton`.
    void Start() override;
    // Shows the container with exactly one frame: the next of the cycle.
    void ActivateFrames();
    // Hides every frame, in list order.
    void InactivateFrames();

    bool ChangeFrames() const { return _chanheFrames; }
    void SetChangeFrames(bool on) { _chanheFrames = on; }

    engine::Button* _framesButton = nullptr;
    engine::GameObject* _frames = nullptr;
    std::vector<engine::GameObject*> _frame;
    bool _chanheFrames = false;  // set by the first tap; nothing reads it
    SoundManager* _soundManager = nullptr;
    // The frame the next tap shows.
    std::int32_t _frameNumber = 0;
};

}  // namespace game
