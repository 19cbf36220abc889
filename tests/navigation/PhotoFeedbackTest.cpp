// The photo as the child sees it: a white flash and the photo's picture
// flying to the camera button once it is stored, so neither is in the
// stored photo, and the photo's own timeline (its sounds) as before; a
// photo that was not stored shows neither, the camera button shakes.
#include <algorithm>
#include <cmath>

#include "content/GameSceneTest.h"
#include "navigation/PhotoFeedback.h"
#include "platform/ui/UI.h"

namespace nav_test {
namespace {

TEST(PhotoFeedbackTest, AFlashAndThePictureFlyingToTheCameraButtonNotInThePhoto) {
    content_test::GameSceneRun run;
    run.EnterSalon();
    run.Tap("FotoButton");
    run.stepper.Step(60);
    auto& feedback = run.Get<game::PhotoFeedback>("PhotoFeedback");
    engine::GameObject& flash = run.Find("PhotoFlash");
    engine::GameObject& thumbnail = run.Find("PhotoThumbnail");
    const engine::GameObject& camera = run.Find("TakeScreenshotButton");
    run.mixer.TakePlayedClips();

    run.Tap("TakeScreenshotButton");
    for (int i = 0; i < 120 && !feedback.showing(); ++i) {
        run.stepper.Step();
    }
    ASSERT_TRUE(feedback.showing()) << "shown once the photo is stored";
    ASSERT_EQ(run.gallery.pictures().size(), 1u);
    run.stepper.Step();

    // The stored photo is the game, not a white flash.
    const engine::PixelBuffer& photo = run.gallery.pictures()[0].pixels;
    int white = 0;
    for (int y = 0; y < photo.height; y += 8) {
        for (int x = 0; x < photo.width; x += 8) {
            const std::uint8_t* p = photo.At(x, y);
            white += p[0] > 225 && p[1] > 225 && p[2] > 225;
        }
    }
    EXPECT_LT(white, (photo.width / 8) * (photo.height / 8) / 4);

    // The flash fades; the picture shrinks towards the camera button.
    EXPECT_TRUE(flash.activeInHierarchy());
    EXPECT_GT(flash.GetComponent<engine::Image>()->color().a, 0.6f);
    EXPECT_TRUE(thumbnail.activeInHierarchy());
    const auto distance = [&] {
        const engine::Vec3 a = thumbnail.transform().position(), b = camera.transform().position();
        return std::hypot(a.x - b.x, a.y - b.y);
    };
    const float first = distance();
    const float firstScale = thumbnail.transform().localScale().x;
    run.stepper.Step(30);
    EXPECT_FALSE(flash.activeInHierarchy()) << "gone in a third of a second";
    EXPECT_LT(distance(), first * 0.5f);
    EXPECT_LT(thumbnail.transform().localScale().x, firstScale);
    run.stepper.Step(20);
    EXPECT_FALSE(thumbnail.activeInHierarchy()) << "arrived";
    EXPECT_FALSE(feedback.showing());

    // The photo's sounds, as ever: the finish buttons' and the camera's.
    const std::vector<std::string> sounds = run.mixer.TakePlayedClips();
    EXPECT_EQ(sounds, (std::vector<std::string>{"finish", "foto"}));
}

TEST(PhotoFeedbackTest, APhotoNotStoredShakesTheCameraWithASoftSoundInsteadOfTheFlash) {
    content_test::GameSceneRun run;
    run.EnterSalon();
    run.Tap("FotoButton");
    run.stepper.Step(60);
    auto& feedback = run.Get<game::PhotoFeedback>("PhotoFeedback");
    const engine::GameObject& flash = run.Find("PhotoFlash");
    const engine::GameObject& thumbnail = run.Find("PhotoThumbnail");
    const engine::GameObject& camera = run.Find("TakeScreenshotButton");
    const engine::GameObject& buttons = run.Find("FinishAnimator");
    const float rest = camera.transform().localRotation();
    const float restY = buttons.transform().localPosition().y;
    run.gallery.SetFailure("No space left on device");
    run.mixer.TakePlayedClips();

    run.Tap("TakeScreenshotButton");
    float swing = 0;
    bool shookInSight = true;
    for (int i = 0; i < 180; ++i) {
        run.stepper.Step();
        EXPECT_FALSE(flash.activeInHierarchy()) << "frame " << i;
        EXPECT_FALSE(thumbnail.activeInHierarchy()) << "frame " << i;
        EXPECT_FALSE(feedback.showing());
        const float turned = std::abs(camera.transform().localRotation() - rest);
        if (turned > 0.5f && std::abs(buttons.transform().localPosition().y - restY) > 1) {
            shookInSight = false;  // shaking while the buttons are still away
        }
        swing = std::max(swing, turned);
    }
    EXPECT_TRUE(run.gallery.pictures().empty());
    EXPECT_GT(swing, 5.0f) << "the camera button shook its head";
    EXPECT_TRUE(shookInSight);
    EXPECT_FALSE(feedback.shaking());
    EXPECT_FLOAT_EQ(camera.transform().localRotation(), rest) << "and came to rest";
    const std::vector<std::string> sounds = run.mixer.TakePlayedClips();
    EXPECT_EQ(sounds, (std::vector<std::string>{"finish", "foto", "oops"}));
}

}  // namespace
}  // namespace nav_test
