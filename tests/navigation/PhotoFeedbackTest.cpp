// The photo as the child sees it: a white flash and the photo's picture
// flying to the camera button, after the capture, so neither is in the
// stored photo, and the photo's own timeline (its sounds) as before.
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
    ASSERT_TRUE(feedback.showing()) << "shown once the photo is stored, after the capture";
    ASSERT_EQ(run.gallery.pictures().size(), 1u);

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

}  // namespace
}  // namespace nav_test
