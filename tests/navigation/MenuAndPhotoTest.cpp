// The menu group's toggle and lock, and the finish page's photo timeline.
#include <gtest/gtest.h>

#include "navigation/MenuButtons.h"
#include "navigation/ScreenShot.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/MemoryPictureGallery.h"
#include "platform/ui/AnimationSystem.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "sound/SoundManager.h"

using namespace engine;
using namespace game;

namespace {

// Makes a clip of the given length in seconds. Without tracks it animates nothing and only leaves
// its name in the history, which is enough where a test checks just which clip was played.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length,
                                    std::vector<AnimationTrack> tracks = {}) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->tracks = std::move(tracks);
    return c;
}

// The sound manager with every catalogue sound named after its button name.
struct SoundScene {
    // The sound manager is given this object's address, so the catalogue is a member and not a
    // local of Add. The clip names are what Playing counts by.
    BrisaButtonsSounds catalogue{BrisaButtonsSoundsData(BrisaButtonsSoundsData::Entries{
        .menu = {1, AudioClip::Tone("Menu", 440, 0.1)},
        .finishButtons = {1, AudioClip::Tone("FinishButtons", 440, 0.1)},
        .foto = {1, AudioClip::Tone("Foto", 440, 0.1)}})};
    // Called from within a scene builder: the manager's object and its child with the audio source
    // are created in the scene being built.
    SoundManager* Add(Scene& s) {
        GameObject& obj = s.CreateObject("SoundManager");
        auto* sound = &obj.AddComponent<SoundManager>();
        sound->_audio = &s.CreateObject("Audio", &obj).AddComponent<AudioSource>();
        sound->_buttonsSoundDataBase = &catalogue;
        return sound;
    }
};

// Counts the mixer's voices of one clip. A count, not a yes or no, lets a test tell one sound from
// two: a second accepted click on the menu would give 2.
std::size_t Playing(const AudioMixer& mixer, const std::string& clip) {
    std::size_t n = 0;
    for (const auto& v : mixer.Voices())
        n += v.clip == clip;
    return n;
}

// A scene with just the menu group and its sounds. The mixer is declared before the engine that
// gets its address, so it is destroyed after it.
struct MenuFixture : ::testing::Test {
    AudioMixer mixer;
    Engine engine;
    headless::FrameStepper stepper{engine};
    SoundScene sounds;
    MenuButtons* menu = nullptr;
    Button* menuButton = nullptr;

    void SetUp() override {
        engine.services().Provide<AudioMixer>(&mixer);
        // The builder fills menu and menuButton, which stay null until it has run.
        engine.RegisterScene(1, "Game", [&](Scene& s) {
            GameObject& obj = s.CreateObject("MenuButtons");
            menu = &obj.AddComponent<MenuButtons>();
            menuButton = &s.CreateObject("MenuButton", &obj).AddComponent<Button>();
            engine::Wire(*menu, &game::MenuButtons::_menuButton, menuButton);
            engine::Wire(*menu, &game::MenuButtons::_openMenuAnimation,
                         &s.CreateObject("OpenMenuAnimation", &obj).AddComponent<Animation>());
            engine::Wire(*menu, &game::MenuButtons::_homeButtonAnimation,
                         &s.CreateObject("HomeButtonAnimation", &obj).AddComponent<Animation>());
            // Every clip name the menu declares is added, so both directions of the toggle find
            // their clip.
            for (auto name : MenuButtons::kMenuBarClips)
                menu->_openMenuAnimation->AddClip(Clip(std::string(name), 0.5f));
            for (auto name : MenuButtons::kHomeButtonClips)
                menu->_homeButtonAnimation->AddClip(Clip(std::string(name), 0.5f));
            engine::Wire(*menu, &game::MenuButtons::_soundManager, sounds.Add(s));
        });
        engine.LoadScene(1);
        stepper.Step(1);
    }
};

// The lock is counted in frames of 1/60 s from the accepted click: after 59 steps a click is still
// ignored, and the 60th step ends the lock.
TEST_F(MenuFixture, StartsOpenTogglesAndIsLockedForOneSecond) {
    EXPECT_TRUE(menu->_openMenu);
    // _clicked is true while the menu accepts a click and false during the lock.
    EXPECT_TRUE(menu->_clicked);
    menuButton->Click();  // fold
    EXPECT_FALSE(menu->_openMenu);
    EXPECT_FALSE(menu->_clicked);
    EXPECT_EQ(menu->_openMenuAnimation->history(),
              std::vector<std::string>{"MenuButtonsDownAnimation"});
    EXPECT_EQ(menu->_homeButtonAnimation->history(),
              std::vector<std::string>{"HomeButtonOutAnimation"});
    EXPECT_EQ(Playing(mixer, "Menu"), 1u);

    stepper.Step(59);
    menuButton->Click();  // within the second: nothing at all
    EXPECT_FALSE(menu->_openMenu);
    EXPECT_EQ(menu->_openMenuAnimation->history().size(), 1u);
    EXPECT_EQ(Playing(mixer, "Menu"), 1u);

    stepper.Step(1);
    // The ignored click a frame earlier did not start the second anew; the lock still ends 60
    // frames after the first click.
    EXPECT_TRUE(menu->_clicked);
    menuButton->Click();  // unfold
    EXPECT_TRUE(menu->_openMenu);
    EXPECT_EQ(menu->_openMenuAnimation->history().back(), "MenuButtonsUpAnimation");
    EXPECT_EQ(menu->_homeButtonAnimation->history().back(), "HomeButtonInAnimation");
    // Two accepted clicks must not have subscribed again; with a second listener one click would
    // toggle the menu twice.
    EXPECT_EQ(menuButton->listenerCount(), 1u);
}

// A scene in which colour tells what a photo contains: the camera's background is blue and the UI
// in front of it is red. The screen is 108 x 192, a tenth of the 1080 x 1920 canvas, so a photo
// taken at screen size would be noticed.
struct PhotoFixture : ::testing::Test {
    AudioMixer mixer;
    Engine engine;
    headless::MemoryPictureGallery gallery{engine.log()};
    AnimationSystem animation{engine};
    headless::HeadlessRenderer renderer{engine, 108, 192};
    headless::FrameStepper stepper{engine};
    SoundScene sounds;
    ScreenShot* shot = nullptr;
    GameObject* ui = nullptr;

    void SetUp() override {
        engine.services().Provide<AudioMixer>(&mixer);
        engine.services().Provide<PictureGallery>(&gallery);
        engine.RegisterScene(1, "Game", [&](Scene& s) {
            GameObject& cam = s.CreateObject("Main Camera");
            cam.SetTag("MainCamera");
            cam.transform().SetLocalPosition({0, 0, -10});
            cam.AddComponent<Camera>().SetBackgroundColor({0, 0, 1, 1});  // the girl: blue
            // The finish page's buttons: a red UI strip that its clip takes away.
            ui = &s.CreateObject("FinishUi");
            // The middle of the canvas, and the very point whose pixel the timeline test reads, so
            // a strip still in sight at the capture would turn that pixel red.
            ui->transform().SetLocalPosition({540, 960, 0});
            ui->AddComponent<UIRect>().SetSize({1080, 1920});
            ui->AddComponent<Image>().SetColor({1, 0, 0, 1});
            auto& uiAnim = ui->AddComponent<Animation>();
            // The empty path means the animated object itself. Active falls from 1 to 0 at 0.5 s,
            // which is frame 30, well before the capture at 0.8 s, frame 48.
            uiAnim.AddClip(Clip("FinishBackUiAnimation", 0.5f,
                                {{"", AnimatedProperty::Active, {{0, 1}, {0.5f, 0}}}}));
            uiAnim.AddClip(
                Clip("FinishUiAnimation", 0.1f, {{"", AnimatedProperty::Active, {{0, 1}}}}));
            GameObject& eyes = s.CreateObject("Eyes");
            auto& eyesAnim = eyes.AddComponent<Animation>();
            // The eye clips have no tracks; the tests look only at their names in the history.
            eyesAnim.AddClip(Clip("OpenEyesAnimation", 0.2f));
            eyesAnim.AddClip(Clip("Blink", 0.2f));
            GameObject& obj = s.CreateObject("ScreenShot");
            shot = &obj.AddComponent<ScreenShot>();
            engine::Wire(*shot, &game::ScreenShot::_finishButtonAnimation, &uiAnim);
            engine::Wire(*shot, &game::ScreenShot::_blinkAnimation, &eyesAnim);
            engine::Wire(*shot, &game::ScreenShot::_soundManager, sounds.Add(s));
        });
        engine.LoadScene(1);
        stepper.Step(1);
    }
};

// Follows one photo frame by frame from the tap, stopping one step before and at each due time:
// 0.8 s x 60 = 48 for the capture and 1.2 s x 60 = 72 for the return of the buttons.
TEST_F(PhotoFixture, TheTimelineOfOnePhoto) {
    shot->TakeScreenshot();
    EXPECT_EQ(Playing(mixer, "FinishButtons"), 1u);
    EXPECT_EQ(shot->_blinkAnimation->history(), std::vector<std::string>{"OpenEyesAnimation"});
    stepper.Step(47);
    EXPECT_EQ(Playing(mixer, "Foto"), 0u);
    EXPECT_TRUE(gallery.pictures().empty());
    stepper.Step(1);  // 0.8 s: captured at the end of this frame, and (headless) stored at once
    EXPECT_EQ(Playing(mixer, "Foto"), 1u);
    ASSERT_EQ(gallery.pictures().size(), 1u);
    const auto& picture = gallery.pictures()[0];
    // The game's name (the gallery adds the day) and what the photo is.
    EXPECT_EQ(picture.title, "Makeup Salon");
    EXPECT_EQ(picture.description, "A look made in the salon");
    // The whole canvas, although the screen is a tenth of it.
    EXPECT_EQ(picture.pixels.width, 1080);
    EXPECT_EQ(picture.pixels.height, 1920);
    // Four bytes per pixel in the order red, green, blue, alpha: px[0] of 0 means no red strip,
    // px[2] of 255 means the full blue of the background.
    const std::uint8_t* px = picture.pixels.At(540, 960);
    EXPECT_EQ(px[0], 0) << "the buttons were out of the picture";
    EXPECT_EQ(px[2], 255);
    EXPECT_TRUE(engine.log().Contains("Picture has been saved at: " + picture.address));
    EXPECT_FALSE(ui->activeSelf());
    // 48 + 23 = 71 frames after the tap, one short of the return.
    stepper.Step(23);
    EXPECT_FALSE(ui->activeSelf());
    stepper.Step(1);  // 1.2 s, 72 frames after the tap: the buttons and the blinking come back
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_EQ(shot->_blinkAnimation->history().back(), "Blink");
}

// The two timelines overlap: the taps are at frames 0 and 30, so the captures fall due at frames
// 48 and 78, and the 60 steps after the second tap reach frame 90. Both captures come after the
// resize at frame 30.
TEST_F(PhotoFixture, TwoPhotosHalfASecondApartEachOfTheWholeCanvas) {
    shot->TakeScreenshot();
    stepper.Step(30);
    renderer.Resize(216, 384);  // the window grows before the first capture
    shot->TakeScreenshot();
    stepper.Step(60);
    ASSERT_EQ(gallery.pictures().size(), 2u);
    for (const auto& picture : gallery.pictures()) {
        EXPECT_EQ(picture.pixels.width, 1080) << "the canvas, whatever the window's size";
        EXPECT_EQ(picture.pixels.height, 1920);
    }
    // Each photo is stored under an address of its own, so the second does not replace the first.
    EXPECT_NE(gallery.pictures()[0].address, gallery.pictures()[1].address);
}

// The failure is set before the tap, and 80 steps go past frame 72, when the buttons are due back.
// Their return must not depend on the store succeeding.
TEST_F(PhotoFixture, AFailedStoreWritesNoSavedLineAndTheButtonsStillComeBack) {
    gallery.SetFailure("No space left on device");
    shot->TakeScreenshot();
    stepper.Step(80);
    EXPECT_TRUE(gallery.pictures().empty());
    for (const std::string& line : engine.log().Lines()) {
        // Searches within each line, since the saved message carries the picture's address after
        // this text.
        EXPECT_EQ(line.find("Picture has been saved at:"), std::string::npos);
    }
    EXPECT_TRUE(ui->activeSelf());
}

}  // namespace
