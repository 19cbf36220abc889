// The salon's controls around the girl: the menu group (menu button, the
// bar it folds, the home button), the column of table controls (remove,
// replay, photo) that hides on the finish page, the banner's strip, the
// finish page's buttons with the photo capture and the frames, and the
// category table's wiring.
#include "accessories/RemoveMakeup.h"
#include "accessories/UndoWipe.h"
#include "art/ArtUi.h"
#include "content/GameSceneParts.h"
#include "navigation/BackButton.h"
#include "navigation/FramesChanging.h"
#include "navigation/MenuButtons.h"
#include "navigation/PhotoFeedback.h"
#include "navigation/ScreenShot.h"
#include "navigation/TableButtonsManager.h"
#include "painting/MovingBrush.h"
#include "painting/MovingLipstick.h"
#include "palettes/Palettes.h"
#include "platform/core/Fields.h"
#include "platform/ui/LeftOutOfPhoto.h"
#include "platform/ui/UI.h"
#include "platform/world/ParticleSystem.h"
#include "shell/RateButton.h"
#include "sound/SoundButton.h"

namespace content {

namespace {

using P = engine::AnimatedProperty;

// The top row (menu, its bar, home) and the column of table controls below
// the menu button, 135 px apart.
constexpr float kTopRowY = 1630;
constexpr float kColumnY[3] = {1470, 1335, 1200};  // remove, replay, photo

}  // namespace

void BuildMenu(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    // Twinkling stars over the mirror, spinning while the salon is open.
    engine::GameObject& stars = Group(scene, "StarSpinning", b.gameSection, {-0.2f, 8.2f, 0});
    const auto star = b.art.Sprite(b.art.File("salon/star.svg"), 60, 60, "star");
    for (int i = 0; i < 3; ++i) {
        WorldSprite(scene, "Star" + std::to_string(i + 1), &stars,
                    {(i - 1) * 2.6f, i == 1 ? 0.3f : -0.4f, 0}, star, order::kBackground + 1);
    }
    b.starSpinning = &AddAnimation(stars,
                                   {MakeClip("StarSpin", 4.0f,
                                             {{"Star1", P::Rotation, {{0, 0}, {4, 360}}},
                                              {"Star2", P::Rotation, {{0, 0}, {4, -360}}},
                                              {"Star3", P::Rotation, {{0, 0}, {4, 360}}},
                                              {"Star2", P::ScaleX, {{0, 1}, {2, 1.3f}, {4, 1}}},
                                              {"Star2", P::ScaleY, {{0, 1}, {2, 1.3f}, {4, 1}}}},
                                             true)},
                                   "StarSpin");
    b.starSpinning->SetDecorative(true);

    // The menu group: the bar folds away behind the menu button.
    // It waits above the screen until play. The salon's top row stands
    // kTopRowY high: 80 px of free space under the banner's strip (150 px
    // at the top), and more than 60 px for touch areas up to 133 px square.
    engine::GameObject& menu = UiElement(scene, "MenuAnimation", b.gameSection, {0, 320, 0, 0});
    b.menuAnimation = &menu;
    menu.GetComponent<engine::UIRect>()->SetSortingOrder(10);
    AddAnimation(
        menu, {MakeClip("StartMenuUpAnimation", 0.4f, {{"", P::PositionY, Ease(320, 0, 0.4f)}}),
               MakeClip("StartMenuDownAnimation", 0.4f, {{"", P::PositionY, Ease(0, 320, 0.4f)}})});
    engine::GameObject& barHolder = UiElement(scene, "OpenMenuAnimation", &menu, {0, 0, 0, 0});
    engine::GameObject& bar = UiElement(scene, "MenuBar", &barHolder, {0, 0, 0, 0});
    UiImage(scene, "MenuBarBack", &bar, {300, kTopRowY, 330, 120},
            b.art.Sprite(TileSvg(330, 120, Rgb(0xffffff), Rgb(0xff8fc8), 60), 330, 120, "menu bar"),
            {1, 1, 1, 0.9f});
    engine::Button& soundButton =
        IconButton(b, "SoundButton", &bar, {228, kTopRowY, 110, 110}, Icon::Sound);
    engine::Image& noSound =
        UiImage(scene, "NoSoundBar", &soundButton.gameObject(), {0, 0, 110, 110},
                b.art.Sprite(b.art.File(IconFile(Icon::NoSound)), 110, 110, "no sound"));
    noSound.gameObject().SetActive(false);
    auto& sound = soundButton.gameObject().AddComponent<game::SoundButton>();
    engine::Wire(sound, &game::SoundButton::_soundManager, b.sound);
    engine::Wire(sound, &game::SoundButton::_noSoundBar, &noSound.gameObject());
    soundButton.AddListener([&sound] { sound.StopSounds(); });
    AddAnimation(barHolder, {MakeClip(std::string(game::MenuButtons::kMenuBarClips[0]), 0.35f,
                                      {{"MenuBar", P::PositionX, Ease(0, -420, 0.3f)},
                                       {"MenuBar", P::Active, Step(1, 0, 0.34f, 0.35f)}}),
                             MakeClip(std::string(game::MenuButtons::kMenuBarClips[1]), 0.35f,
                                      {{"MenuBar", P::Active, Step(1, 1, 0, 0.35f)},
                                       {"MenuBar", P::PositionX, Ease(-420, 0, 0.35f)}})});
    // The rate button of the menu bar opens the rate panel silently. Sound
    // and rate stand a touch target apart, so their touch areas do not meet.
    engine::Button& rate = IconButton(b, "RateButton", &bar, {362, kTopRowY, 110, 110}, Icon::Rate);
    auto& rateButton = rate.gameObject().AddComponent<game::RateButton>();
    engine::Wire(rateButton, &game::RateButton::_rateButton, &rate);
    engine::Button& menuButton =
        IconButton(b, "MenuButton", &menu, {80, kTopRowY, 120, 120}, Icon::Menu);
    menuButton.SetEnabled(false);  // play enables it
    b.menuButton = &menuButton;

    engine::Button& home =
        IconButton(b, "HomeButton", b.gameSection, {1000, kTopRowY, 120, 120}, Icon::Home);
    home.gameObject().GetComponent<engine::UIRect>()->SetSortingOrder(10);
    home.gameObject().transform().SetLocalPosition({1260, kTopRowY, 0});  // comes in with play
    home.SetEnabled(false);
    b.homeButton = &home;
    engine::Animation& homeAnimation = AddAnimation(
        home.gameObject(), {MakeClip(std::string(game::MenuButtons::kHomeButtonClips[0]), 0.35f,
                                     {{"", P::PositionX, Ease(1000, 1260, 0.35f)}}),
                            MakeClip(std::string(game::MenuButtons::kHomeButtonClips[1]), 0.35f,
                                     {{"", P::PositionX, Ease(1260, 1000, 0.35f)}})});

    auto& group =
        scene.CreateObject("MenuButtons", b.gameSection).AddComponent<game::MenuButtons>();
    engine::Wire(group, &game::MenuButtons::_menuButton, &menuButton);
    engine::Wire(group, &game::MenuButtons::_openMenuAnimation,
                 barHolder.GetComponent<engine::Animation>());
    engine::Wire(group, &game::MenuButtons::_homeButtonAnimation, &homeAnimation);
    engine::Wire(group, &game::MenuButtons::_soundManager, b.sound);
    b.menuButtons = &group;

    // The table's controls down the left side; hidden on the finish page.
    engine::GameObject& column =
        UiElement(scene, "BackMenuButtonsAnimation", b.gameSection, {0, 0, 0, 0});
    column.GetComponent<engine::UIRect>()->SetSortingOrder(10);
    b.backMenuButtons = &AddAnimation(
        column, {MakeClip("InvisibleButtons", 0.35f, {{"", P::PositionX, Ease(0, -220, 0.35f)}}),
                 MakeClip("VisibleButtons", 0.35f, {{"", P::PositionX, Ease(-220, 0, 0.35f)}})});
    engine::Button& remove =
        IconButton(b, "RemoveButton", &column, {80, kColumnY[0], 120, 120}, Icon::Remove);
    game::RemoveMakeup* removal = b.remove;
    remove.AddListener([removal] { removal->RemoveMakeupElement(); });
    b.replayButton =
        &IconButton(b, "ReplayButton", &column, {80, kColumnY[1], 120, 120}, Icon::Replay);
    b.fotoButton = &IconButton(b, "FotoButton", &column, {80, kColumnY[2], 120, 120}, Icon::Photo);

    // The undo of a wipe: large, beside the girl, shown a few seconds after
    // the replay, the eraser or home then play took her look off.
    engine::Button& undoButton =
        IconButton(b, "UndoButton", b.gameSection, {250, 560, 240, 240}, Icon::Undo);
    undoButton.gameObject().GetComponent<engine::UIRect>()->SetSortingOrder(16);
    undoButton.gameObject().SetActive(false);
    auto& undo = scene.CreateObject("UndoWipe").AddComponent<game::UndoWipe>();
    engine::Wire(undo, &game::UndoWipe::_undoButton, &undoButton);
    engine::Wire(undo, &game::UndoWipe::_removeMakeup, removal);
    engine::Wire(undo, &game::UndoWipe::_soundManager, b.sound);
    engine::Wire(*removal, &game::RemoveMakeup::_undoWipe, &undo);
}

void BuildFinishPage(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    // The frames around the girl's picture, one shown at a time.
    engine::GameObject& frames = UiElement(scene, "Frames", b.gameSection, {540, 1120, 0, 0});
    frames.GetComponent<engine::UIRect>()->SetSortingOrder(15);
    for (int n = 1; n <= 4; ++n) {
        engine::Image& frame =
            UiImage(scene, "Frame" + std::to_string(n), &frames, {0, 0, 780, 940},
                    b.art.Sprite(b.art.File(FrameFile(n)), 780, 940, "frame"));
        frame.gameObject().SetActive(false);
    }
    frames.SetActive(false);
    b.frames = &frames;
    for (engine::GameObject* frame : frames.children()) {
        b.frameList.push_back(frame);
    }

    // The finish page's buttons rise from below the screen.
    engine::GameObject& finish = UiElement(scene, "FinishAnimator", b.gameSection, {0, -420, 0, 0});
    finish.GetComponent<engine::UIRect>()->SetSortingOrder(20);
    AddAnimation(finish, {MakeClip(std::string(game::ScreenShot::kFinishUiClips[1]), 0.45f,
                                   {{"", P::PositionY, Ease(-420, 0, 0.45f)}}),
                          MakeClip(std::string(game::ScreenShot::kFinishUiClips[0]), 0.4f,
                                   {{"", P::PositionY, Ease(0, -420, 0.4f)}})});
    b.finishAnimator = finish.GetComponent<engine::Animation>();
    engine::Button& back = IconButton(b, "BackButton", &finish, {200, 200, 170, 170}, Icon::Back);
    auto& backButton = back.gameObject().AddComponent<game::BackButton>();
    back.AddListener([&backButton] { backButton.Back(); });
    b.backButton = &backButton;
    engine::Button& framesButton =
        IconButton(b, "FramesButton", &finish, {540, 200, 170, 170}, Icon::Frames);
    auto& changing =
        scene.CreateObject("FramesChanging", b.gameSection).AddComponent<game::FramesChanging>();
    engine::Wire(changing, &game::FramesChanging::_framesButton, &framesButton);
    engine::Wire(changing, &game::FramesChanging::_frames, b.frames);
    engine::Wire(changing, &game::FramesChanging::_frame, b.frameList);
    engine::Wire(changing, &game::FramesChanging::_soundManager, b.sound);
    b.framesChanging = &changing;
    // Stars for the arrival on the finish page.
    b.congratsStars = &Sparkle(scene, "CongratsStars", b.gameSection, {0, 3.2f, 0}, Rgb(0xffe066),
                               60, b.particles.star, sparkle::kCongrats);
    engine::Button& shot =
        IconButton(b, "TakeScreenshotButton", &finish, {880, 200, 170, 170}, Icon::Camera);
    auto& screenShot =
        scene.CreateObject("ScreenShot", b.gameSection).AddComponent<game::ScreenShot>();
    engine::Wire(screenShot, &game::ScreenShot::_finishButtonAnimation,
                 finish.GetComponent<engine::Animation>());
    engine::Wire(screenShot, &game::ScreenShot::_soundManager, b.sound);
    engine::Wire(screenShot, &game::ScreenShot::_blinkAnimation, b.eyes);
    shot.AddListener([&screenShot] { screenShot.TakeScreenshot(); });

    // The photo's flash and its picture flying to the camera button, over
    // the finish page's buttons.
    auto& feedback =
        scene.CreateObject("PhotoFeedback", b.gameSection).AddComponent<game::PhotoFeedback>();
    engine::GameObject& thumbnail =
        UiElement(scene, "PhotoThumbnail", b.gameSection, {540, 960, 556, 976});
    thumbnail.GetComponent<engine::UIRect>()->SetSortingOrder(40);
    thumbnail.AddComponent<engine::Image>().SetRaycastTarget(false);  // its white frame
    engine::Image& picture = UiImage(scene, "Picture", &thumbnail, {0, 0, 540, 960}, nullptr);
    picture.SetRaycastTarget(false);
    thumbnail.SetActive(false);
    engine::Image& flash =
        UiImage(scene, "PhotoFlash", b.gameSection, {540, 960, 1080, 1920}, nullptr, {1, 1, 1, 0});
    flash.SetRaycastTarget(false);
    flash.gameObject().GetComponent<engine::UIRect>()->SetSortingOrder(41);
    flash.gameObject().SetActive(false);
    b.photoFlash = &flash.gameObject();
    b.photoThumbnail = &thumbnail;
    engine::Wire(feedback, &game::PhotoFeedback::_flash, &flash);
    engine::Wire(feedback, &game::PhotoFeedback::_thumbnail, &thumbnail);
    engine::Wire(feedback, &game::PhotoFeedback::_thumbnailPicture, &picture);
    engine::Wire(feedback, &game::PhotoFeedback::_cameraButton, &shot.gameObject());
    // Softer than the camera's click (-4.4 dB against its -1.9): it only
    // says the photo did not come.
    engine::Wire(feedback, &game::PhotoFeedback::_soundManager, b.sound);
    feedback._failedSound = {
        0.6f, engine::AudioClip::Load(b.assets / "sounds" / "oops.ogg", scene.engine().log())};
    engine::Wire(screenShot, &game::ScreenShot::_photoFeedback, &feedback);
}

void LeaveControlsOutOfPhotos(GameSceneBuild& b) {
    // The photo shows the salon, the girl and her frame: what she is given
    // to touch stays on the screen only. So does the photo's own flash and
    // flying picture (a second photo may come while they show).
    // The menu group (menu, sound, rate), home, the column of remove, replay
    // and photo, the drag tools, the table with its pages, its finish slot
    // and its page buttons, the pick lists, and the finish page's buttons.
    std::vector<engine::GameObject*> controls{b.menuAnimation,
                                              &b.homeButton->gameObject(),
                                              &b.backMenuButtons->gameObject(),
                                              &b.brush->gameObject(),
                                              &b.lipstick->gameObject(),
                                              b.tableImage,
                                              &b.swipeAnimator->gameObject(),
                                              b.sideCategoryButtons,
                                              &b.finishAnimator->gameObject(),
                                              b.photoFlash,
                                              b.photoThumbnail};
    controls.insert(controls.end(), b.pageButtons.begin(), b.pageButtons.end());
    for (engine::GameObject* control : controls) {
        control->AddComponent<engine::LeftOutOfPhoto>();
    }
}

void WireTable(GameSceneBuild& b) {
    game::TableButtonsManager& t = *b.table;
    engine::Wire(t, &game::TableButtonsManager::_palettes, b.palettes);
    engine::Wire(t, &game::TableButtonsManager::_glossController, b.gloss);
}

}  // namespace content
