#include "navigation/ScreenShot.h"

#include "navigation/PhotoFeedback.h"
#include "platform/core/Engine.h"
#include "platform/core/Printable.h"
#include "platform/device/ScreenCapture.h"
#include "sound/SoundManager.h"

namespace game {

void ScreenShot::TakeScreenshot() {
    buttonsBack_ = false;
    failurePending_ = false;
    _soundManager->PlayButtonsSound("FinishButtons", true);
    _finishButtonAnimation->Play(kFinishUiClips[0]);
    _blinkAnimation->Play(kEyesClips[0]);
    Invoke(&ScreenShot::CaptureScreenshot, 0.8);
    Invoke(&ScreenShot::MenuButtonsBack, 1.2);
}

void ScreenShot::CaptureScreenshot() {
    StartRoutine(Capture());
    _soundManager->PlayButtonsSound("Foto", true);
}

void ScreenShot::MenuButtonsBack() {
    _finishButtonAnimation->Play(kFinishUiClips[1]);
    _blinkAnimation->Play(kEyesClips[1]);
    buttonsBack_ = true;
}

void ScreenShot::Update() {
    // A shake below the screen says nothing: it waits until the buttons
    // have risen back.
    if (failurePending_ && buttonsBack_ && !_finishButtonAnimation->IsPlaying(kFinishUiClips[1])) {
        failurePending_ = false;
        if (_photoFeedback != nullptr) {
            _photoFeedback->ShowFailure();
        }
    }
}

void ScreenShot::Stored(const engine::StoredPicture& stored,
                        std::shared_ptr<engine::Texture> photo) {
    if (stored.ok()) {
        engine().log().Write("Picture has been saved at: " + engine::Printable(stored.address));
        if (_photoFeedback != nullptr) {
            _photoFeedback->Show(std::move(photo));
        }
        return;
    }
    failurePending_ = true;
}

engine::Routine ScreenShot::Capture() {
    co_await engine::EndOfFrame{};
    // The game as drawn at the end of this frame, at the full canvas whatever
    // the window's size, and without the banner or any other ad view, as a
    // phone's capture would hold it.
    engine::ScreenCapture* capture = engine().services().Get<engine::ScreenCapture>();
    std::shared_ptr<engine::Texture> texture =
        capture != nullptr ? capture->CapturePhoto() : nullptr;
    if (!texture) {
        engine().log().Warn("The photo could not be taken: nothing to read the screen from");
        failurePending_ = true;
        co_return;
    }
    texture->Apply();
    co_await engine::NextFrame{};
    const engine::StoredPicture stored =
        SaveImageToGallery(engine(), *texture, "Name", "Description");
    Stored(stored, std::move(texture));
}

engine::StoredPicture ScreenShot::SaveImageToGallery(engine::Engine& engine,
                                                     const engine::Texture& a_Texture,
                                                     std::string_view a_Title,
                                                     std::string_view a_Description) {
    engine::PictureGallery* gallery = engine.services().Get<engine::PictureGallery>();
    if (gallery == nullptr) {
        engine.log().Warn("The photo could not be stored: the game has no picture folder");
        return {"", "no picture gallery"};
    }
    // A failure is logged by the gallery itself, saying what failed.
    return gallery->Store(a_Texture.ToPixelBuffer(), a_Title, a_Description);
}

}  // namespace game
