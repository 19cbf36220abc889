#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/world/Texture.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

// What the child sees of a photo once it is stored: a white flash over the
// game that fades in kFlashSeconds, and a small framed picture of the photo
// that flies from the middle of the canvas to the camera button and shrinks
// into it in kFlightSeconds. Shown only after the capture, and left out of
// photos; it plays no sound and changes nothing of the photo's own timeline.
//
// Scene values: `_flash` (a white image over the whole canvas), `_thumbnail`
// (a frame whose child image shows the photo), `_cameraButton` (where it
// flies to; followed live, as the button rises back).
class PhotoFeedback : public engine::Behaviour {
  public:
    static constexpr float kFlashSeconds = 0.35f;
    static constexpr float kFlightSeconds = 0.75f;
    static constexpr float kFlashAlpha = 0.9f;

    // Starts the flash and the flight with the photo just stored (its small
    // copy).
    void Show(std::shared_ptr<engine::Texture> photo);
    // The size the photo's picture is drawn at on this screen, in pixels:
    // the size its small copy is made at.
    engine::Vec2 thumbnailSize(const engine::Screen& screen) const;
    void Update() override;
    bool showing() const { return elapsed_ >= 0; }

    engine::Image* _flash = nullptr;
    engine::GameObject* _thumbnail = nullptr;
    engine::Image* _thumbnailPicture = nullptr;
    engine::GameObject* _cameraButton = nullptr;

  private:
    void Hide();

    float elapsed_ = -1;  // since Show; negative when nothing shows
};

}  // namespace game
