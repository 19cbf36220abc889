#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/storage/PictureGallery.h"
#include "platform/ui/Animation.h"
#include "platform/world/Texture.h"

namespace game {

class PhotoFeedback;
class SoundManager;

// The finish page's photo button: moves the page's buttons out of the
// picture and opens the girl's eyes, takes the photo 0.8 s later at the end
// of a frame (the whole 1080 x 1920 canvas, whatever the window's size, and
// no ad in it), stores it in the picture gallery in the frame after, and
// brings the buttons and the blinking back 1.2 s after the tap. The result is
// written to the log; the child sees the photo taken (PhotoFeedback) once it
// is stored, so nothing of it is in the photo, and a photo that could not be
// stored shows its failure sign once the camera button is back in sight.
class ScreenShot : public engine::Behaviour {
  public:
    static constexpr std::array<std::string_view, 2> kFinishUiClips{"FinishBackUiAnimation",
                                                                    "FinishUiAnimation"};
    static constexpr std::array<std::string_view, 2> kEyesClips{"OpenEyesAnimation", "Blink"};

    // Bound to the photo button.
    void TakeScreenshot();
    void Update() override;

    // Scene references.
    engine::Animation* _finishButtonAnimation = nullptr;
    SoundManager* _soundManager = nullptr;
    engine::Animation* _blinkAnimation = nullptr;
    // Optional: the flash and the flying picture, shown once the photo is taken.
    PhotoFeedback* _photoFeedback = nullptr;

  protected:
    // The one door to the gallery: stores the texture as a picture with its
    // title and description; the result holds the address the gallery gives
    // back, or what went wrong.
    static engine::StoredPicture SaveImageToGallery(engine::Engine& engine,
                                                    const engine::Texture& a_Texture,
                                                    std::string_view a_Title,
                                                    std::string_view a_Description);

  private:
    void CaptureScreenshot();
    void MenuButtonsBack();
    engine::Routine Capture();
    // What the child is shown of the photo's outcome.
    void Stored(const engine::StoredPicture& stored, std::shared_ptr<engine::Texture> photo);

    bool buttonsBack_ = true;      // the finish page's buttons are on their way back or there
    bool failurePending_ = false;  // a failure sign waits for the camera button to be seen
};

}  // namespace game
