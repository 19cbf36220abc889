/*
 * Steps through a list of frame objects, one per tap. Start binds the tap to ActivateFrames, which
 * hides the whole list before it shows the frame the counter points at, so no earlier frame stays
 * up. The counter moves on in the same call and wraps at the end of the list.
 */
#include "navigation/FramesChanging.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UI.h"
#include "sound/SoundManager.h"

namespace game {

void FramesChanging::Start() {
    _framesButton->AddListener([this] { ActivateFrames(); });
}

void FramesChanging::ActivateFrames() {
    _soundManager->PlayButtonsSound("FinishButtons", true);
    _frames->SetActive(true);
    InactivateFrames();
    const auto count = static_cast<std::int32_t>(_frame.size());
    if (count == 0) {
        engine().log().Warn("FramesChanging: no frames to show");
        return;
    }
    // A counter set from outside the cycle starts it again.
    const std::int32_t k = _frameNumber >= 0 && _frameNumber < count ? _frameNumber : 0;
    // With three frames and a counter of 2, k is 2, the counter becomes 3 and the test below wraps
    // it to 0, so between taps it stays within the list.
    _frameNumber = k + 1;
    // A null entry still uses up its turn: the tap shows no frame, and the next tap goes on to the
    // following entry.
    if (engine::GameObject* frame = _frame[static_cast<std::size_t>(k)]) {
        frame->SetActive(true);
    }
    if (_frameNumber == count) {
        _frameNumber = 0;
    }
    _chanheFrames = true;
}

void FramesChanging::InactivateFrames() {
    for (engine::GameObject* frame : _frame) {
        if (frame != nullptr) {
            frame->SetActive(false);
        }
    }
}

const engine::FieldTable* FramesChanging::fields() const {
    using T = FramesChanging;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("FramesChanging")
            .Ref("_framesButton", &T::_framesButton)
            .Ref("_frames", &T::_frames)
            .List("_frame", &T::_frame, engine::Length::AtLeast(1))
            .Ref("_soundManager", &T::_soundManager)
            .Shows("_frameNumber", &T::_frameNumber)
            .Shows("ChangeFrames", &T::ChangeFrames);
    return &kFields;
}

}  // namespace game
