#include "navigation/ScreenShot.h"

#include <cmath>

#include "navigation/PhotoFeedback.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Printable.h"
#include "platform/core/Translations.h"
#include "platform/device/ScreenCapture.h"
#include "platform/ui/AnimationFields.h"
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

void ScreenShot::Stored(const engine::PhotoOutcome& outcome) {
    if (outcome.stored.ok()) {
        engine().log().Write("Picture has been saved at: " +
                             engine::Printable(outcome.stored.address));
        if (_photoFeedback != nullptr && outcome.thumbnail) {
            _photoFeedback->Show(outcome.thumbnail);
        }
        return;
    }
    failurePending_ = true;
}

engine::Routine ScreenShot::Capture() {
    co_await engine::EndOfFrame{};
    // The game as drawn at the end of this frame, at the full canvas whatever
    // the window's size, without the banner or any other ad view (as a
    // phone's capture would hold it) and without the game's own controls.
    // It is drawn and stored away from the frame, which keeps its pace.
    engine::ScreenCapture* capture = engine().services().Get<engine::ScreenCapture>();
    if (capture == nullptr) {
        engine().log().Warn("The photo could not be taken: nothing to read the screen from");
        failurePending_ = true;
        co_return;
    }
    engine::PictureGallery* gallery = engine().services().Get<engine::PictureGallery>();
    if (gallery == nullptr) {
        engine().log().Warn("The photo could not be stored: the game has no picture folder");
        Stored({{"", "no picture gallery", ""}, nullptr});
        co_return;
    }
    // The gallery puts the day after the game's name; the description says
    // what the photo is, in the player's language (both looked up here, on
    // the main thread, wherever the photo is then stored).
    const engine::Translations& tr = engine::Translations::Of(engine().services());
    engine::PhotoRequest request;
    request.store = [gallery, title = tr.Translate("Makeup Salon"),
                     // TRANSLATORS: the description stored with a photo of the finished look.
                     description = tr.Translate("A look made in the salon")](
                        const engine::PixelBuffer& picture) {
        return SaveImageToGallery(*gallery, picture, title, description);
    };
    if (_photoFeedback != nullptr) {
        const engine::Vec2 size = _photoFeedback->thumbnailSize(engine().screen());
        request.thumbnailWidth = static_cast<int>(std::lround(size.x));
        request.thumbnailHeight = static_cast<int>(std::lround(size.y));
    }
    Stored(co_await capture->TakePhoto(std::move(request)));
}

engine::StoredPicture ScreenShot::SaveImageToGallery(engine::PictureGallery& gallery,
                                                     const engine::PixelBuffer& a_Picture,
                                                     std::string_view a_Title,
                                                     std::string_view a_Description) {
    // A failure is logged by the gallery itself, saying what failed.
    return gallery.Store(a_Picture, a_Title, a_Description);
}

const engine::FieldTable* ScreenShot::fields() const {
    using T = ScreenShot;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("ScreenShot")
            .Holds("_finishButtonAnimation", &T::_finishButtonAnimation,
                   engine::HasClips(kFinishUiClips))
            .Holds("_blinkAnimation", &T::_blinkAnimation, engine::HasClips(kEyesClips))
            .Ref("_soundManager", &T::_soundManager)
            .Optional("_photoFeedback", &T::_photoFeedback);
    return &kFields;
}

}  // namespace game
