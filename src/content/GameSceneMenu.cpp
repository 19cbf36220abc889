// The salon's controls around the girl: the menu group (menu button, the
// bar it folds, the home button), the column of table controls (remove,
// replay, photo) that hides on the finish page, the banner's strip, the
// finish page's buttons with the photo capture and the frames, and the
// category table's wiring.
#include "accessories/RemoveMakeup.h"
#include "content/ArtUi.h"
#include "content/GameSceneParts.h"
#include "navigation/MenuButtons.h"
#include "navigation/ScreenShot.h"
#include "palettes/Palettes.h"
#include "platform/UI.h"
#include "salon/TableButtonsManager.h"
#include "sound/SoundButton.h"

namespace content {

namespace {

using P = engine::AnimatedProperty;

engine::Button& IconButton(GameSceneBuild& b, std::string name, engine::GameObject* parent,
                           UiBox box, Icon icon, engine::Color fill) {
    const int size = static_cast<int>(box.w);
    return UiButton(b.scene, std::move(name), parent, box,
                    b.art.Sprite(IconButtonSvg(icon, fill), size, size, "icon"));
}

}  // namespace

void BuildMenu(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    const engine::Color pink = Rgb(0xff6fa8), violet = Rgb(0xa46bff), teal = Rgb(0x38c7c7),
                        orange = Rgb(0xffa94d);

    // Where the banner shows while the player is in the salon.
    UiImage(scene, "BannerArea", b.gameSection, {540, 1845, 1080, 150}, nullptr, {1, 1, 1, 0.35f});

    // The menu group: the bar folds away behind the menu button.
    engine::GameObject& menu = UiElement(scene, "MenuAnimation", b.gameSection, {0, 0, 0, 0});
    menu.GetComponent<engine::UIRect>()->SetSortingOrder(10);
    AddAnimation(
        menu, {MakeClip("StartMenuUpAnimation", 0.4f, {{"", P::PositionY, Ease(320, 0, 0.4f)}}),
               MakeClip("StartMenuDownAnimation", 0.4f, {{"", P::PositionY, Ease(0, 320, 0.4f)}})});
    engine::GameObject& barHolder = UiElement(scene, "OpenMenuAnimation", &menu, {0, 0, 0, 0});
    engine::GameObject& bar = UiElement(scene, "MenuBar", &barHolder, {0, 0, 0, 0});
    UiImage(scene, "MenuBarBack", &bar, {300, 1690, 330, 120},
            b.art.Sprite(TileSvg(330, 120, Rgb(0xffffff), Rgb(0xff8fc8), 60), 330, 120, "menu bar"),
            {1, 1, 1, 0.9f});
    engine::Button& soundButton =
        IconButton(b, "SoundButton", &bar, {230, 1690, 110, 110}, Icon::Sound, teal);
    engine::Image& noSound =
        UiImage(scene, "NoSoundBar", &soundButton.gameObject(), {0, 0, 110, 110},
                b.art.Sprite(IconButtonSvg(Icon::NoSound, teal), 110, 110, "no sound"));
    noSound.gameObject().SetActive(false);
    auto& sound = soundButton.gameObject().AddComponent<game::SoundButton>();
    sound._soundManager = b.sound;
    sound._noSoundBar = &noSound.gameObject();
    soundButton.AddListener([&sound] { sound.StopSounds(); });
    AddAnimation(barHolder, {MakeClip(std::string(game::MenuButtons::kMenuBarClips[0]), 0.35f,
                                      {{"MenuBar", P::PositionX, Ease(0, -420, 0.3f)},
                                       {"MenuBar", P::Active, Step(1, 0, 0.34f, 0.35f)}}),
                             MakeClip(std::string(game::MenuButtons::kMenuBarClips[1]), 0.35f,
                                      {{"MenuBar", P::Active, Step(1, 1, 0, 0.35f)},
                                       {"MenuBar", P::PositionX, Ease(-420, 0, 0.35f)}})});
    engine::Button& menuButton =
        IconButton(b, "MenuButton", &menu, {80, 1690, 120, 120}, Icon::Menu, violet);

    engine::Button& home =
        IconButton(b, "HomeButton", b.gameSection, {1000, 1690, 120, 120}, Icon::Home, orange);
    home.gameObject().GetComponent<engine::UIRect>()->SetSortingOrder(10);
    engine::Animation& homeAnimation = AddAnimation(
        home.gameObject(), {MakeClip(std::string(game::MenuButtons::kHomeButtonClips[0]), 0.35f,
                                     {{"", P::PositionX, Ease(1000, 1260, 0.35f)}}),
                            MakeClip(std::string(game::MenuButtons::kHomeButtonClips[1]), 0.35f,
                                     {{"", P::PositionX, Ease(1260, 1000, 0.35f)}})});

    auto& group =
        scene.CreateObject("MenuButtons", b.gameSection).AddComponent<game::MenuButtons>();
    group._menuButton = &menuButton;
    group._openMenuAnimation = barHolder.GetComponent<engine::Animation>();
    group._homeButtonAnimation = &homeAnimation;
    group._soundManager = b.sound;

    // The table's controls down the left side; hidden on the finish page.
    engine::GameObject& column =
        UiElement(scene, "BackMenuButtonsAnimation", b.gameSection, {0, 0, 0, 0});
    column.GetComponent<engine::UIRect>()->SetSortingOrder(10);
    AddAnimation(column,
                 {MakeClip("InvisibleButtons", 0.35f, {{"", P::PositionX, Ease(0, -220, 0.35f)}}),
                  MakeClip("VisibleButtons", 0.35f, {{"", P::PositionX, Ease(-220, 0, 0.35f)}})});
    engine::Button& remove =
        IconButton(b, "RemoveButton", &column, {80, 1530, 120, 120}, Icon::Remove, pink);
    game::RemoveMakeup* removal = b.remove;
    remove.AddListener([removal] { removal->RemoveMakeupElement(); });
    IconButton(b, "ReplayButton", &column, {80, 1395, 120, 120}, Icon::Replay, teal);
    IconButton(b, "FotoButton", &column, {80, 1260, 120, 120}, Icon::Photo, violet);
}

void BuildFinishPage(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    // The frames around the girl's picture, one shown at a time.
    engine::GameObject& frames = UiElement(scene, "Frames", b.gameSection, {540, 1150, 0, 0});
    frames.GetComponent<engine::UIRect>()->SetSortingOrder(15);
    for (int n = 1; n <= 4; ++n) {
        engine::Image& frame =
            UiImage(scene, "Frame" + std::to_string(n), &frames, {0, 0, 880, 1060},
                    b.art.Sprite(FrameSvg(n), 880, 1060, "frame"));
        frame.gameObject().SetActive(false);
    }
    frames.SetActive(false);

    // The finish page's buttons rise from below the screen.
    engine::GameObject& finish = UiElement(scene, "FinishAnimator", b.gameSection, {0, -420, 0, 0});
    finish.GetComponent<engine::UIRect>()->SetSortingOrder(20);
    AddAnimation(finish, {MakeClip(std::string(game::ScreenShot::kFinishUiClips[1]), 0.45f,
                                   {{"", P::PositionY, Ease(-420, 0, 0.45f)}}),
                          MakeClip(std::string(game::ScreenShot::kFinishUiClips[0]), 0.4f,
                                   {{"", P::PositionY, Ease(0, -420, 0.4f)}})});
    IconButton(b, "BackButton", &finish, {200, 200, 170, 170}, Icon::Back, Rgb(0xffa94d));
    IconButton(b, "FramesButton", &finish, {540, 200, 170, 170}, Icon::Frames, Rgb(0x38c7c7));
    engine::Button& shot = IconButton(b, "TakeScreenshotButton", &finish, {880, 200, 170, 170},
                                      Icon::Camera, Rgb(0xff6fa8));
    auto& screenShot =
        scene.CreateObject("ScreenShot", b.gameSection).AddComponent<game::ScreenShot>();
    screenShot._finishButtonAnimation = finish.GetComponent<engine::Animation>();
    screenShot._soundManager = b.sound;
    screenShot._blinkAnimation = b.eyes;
    shot.AddListener([&screenShot] { screenShot.TakeScreenshot(); });
}

void WireTable(GameSceneBuild& b) {
    game::TableButtonsManager& t = *b.table;
    t._blushContrroller = b.blushPalette;
    t._eyelashesController = b.eyelashesPalette;
    t._fardsController = b.fardsPalette;
    t._eyelinersController = b.eyelinersPalette;
    t._lipstickController = b.lipstickPalette;
    t._glossController = b.gloss;
    t._eyelinersGlitterController = b.glitterPalette;
}

}  // namespace content
