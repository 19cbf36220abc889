#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/world/Texture.h"
#include "sound/SoundManager.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

// What the child sees of a photo once it is stored: a white flash over the
// game that fades in kFlashSeconds, and a small framed picture of the photo
// that flies from the middle of the canvas to the camera button and shrinks
// into it in kFlightSeconds. Shown only after the capture, and left out of
// photos; it changes nothing of the photo's own timeline.
//
// A photo that could not be stored (a full disk) gets no flash and no
// flight, which would tell the child it was taken: the camera button shakes
// its head for kShakeSeconds with a soft sound instead, without a word.
//
// Scene values: `_flash` (a white image over the whole canvas), `_thumbnail`
// (a frame whose child image shows the photo), `_cameraButton` (where it
// flies to; followed live, as the button rises back; what shakes),
// `_soundManager` and `_failedSound` (the failure's sound).
class PhotoFeedback : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    static constexpr float kFlashSeconds = 0.35f;
    static constexpr float kFlightSeconds = 0.75f;
    static constexpr float kFlashAlpha = 0.9f;
    static constexpr float kShakeSeconds = 0.6f;

    // Starts the flash and the flight with the photo just stored (its small
    // copy).
    void Show(std::shared_ptr<engine::Texture> photo);
    // The failure sign, for a photo that was not stored.
    void ShowFailure();
    // The size the photo's picture is drawn at on this screen, in pixels:
    // the size its small copy is made at.
    engine::Vec2 thumbnailSize(const engine::Screen& screen) const;
    void Update() override;
    bool showing() const { return elapsed_ >= 0; }
    bool shaking() const { return shakeLeft_ > 0; }

    engine::Image* _flash = nullptr;
    engine::GameObject* _thumbnail = nullptr;
    engine::Image* _thumbnailPicture = nullptr;
    engine::GameObject* _cameraButton = nullptr;
    SoundManager* _soundManager = nullptr;
    SoundManager::Audio _failedSound;

  private:
    void Hide();
    void ShakeStep();

    float elapsed_ = -1;  // since Show; negative when nothing shows
    float shakeLeft_ = 0;
    float buttonRest_ = 0;  // the camera button's own rotation
};

}  // namespace game
