#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/device/ScreenCapture.h"
#include "platform/storage/PictureGallery.h"
#include "platform/ui/Animation.h"
#include "platform/world/Texture.h"

namespace game {

class PhotoFeedback;
class SoundManager;

// The finish page's photo button: moves the page's buttons out of the
// picture and opens the girl's eyes, takes the photo 0.8 s later at the end
// of a frame (the whole 1080 x 1920 canvas in full detail, whatever the
// window's size, with no ad and none of the game's controls in it), which is
// drawn and stored in the picture gallery away from the frame, and brings
// the buttons and the blinking back 1.2 s after the tap. What became of the
// photo reaches the game in one place, Stored: the result is written to the
// log; the child sees the photo taken (PhotoFeedback) once it is stored, and
// a photo that could not be stored shows its failure sign once the camera
// button is back in sight.
class ScreenShot : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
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
    // The one door to the gallery: stores the picture with its title and
    // description; the result holds the address the gallery gives back, or
    // what went wrong. Runs on the photo's own thread.
    static engine::StoredPicture SaveImageToGallery(engine::PictureGallery& gallery,
                                                    const engine::PixelBuffer& a_Picture,
                                                    std::string_view a_Title,
                                                    std::string_view a_Description);

  private:
    void CaptureScreenshot();
    void MenuButtonsBack();
    engine::Routine Capture();
    // Where the photo's outcome reaches the game, on the main thread, once
    // it is stored or could not be: the log line, and what the child is
    // shown of it.
    void Stored(const engine::PhotoOutcome& outcome);

    bool buttonsBack_ = true;      // the finish page's buttons are on their way back or there
    bool failurePending_ = false;  // a failure sign waits for the camera button to be seen
};

}  // namespace game
