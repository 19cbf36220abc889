/*
 * Assembles the intro in one pass: camera and backdrop, the title words, a hint line, a star burst
 * and the component that waits before the game scene. Movement is left to clips attached here, one
 * for the title and one that serves only as a timer for the burst. The scene check comes last
 * because it must see every object, and because it empties the scene when it finds a fault.
 */
#include "content/IntroScene.h"

#include "art/Art.h"
#include "art/ArtGirl.h"
#include "content/GameScene.h"
#include "content/GameSceneParts.h"
#include "content/SceneValidator.h"
#include "platform/ui/UI.h"
#include "platform/world/Camera.h"
#include "platform/world/ParticleSystem.h"
#include "shell/IntroToStartGame.h"

namespace content {

void BuildIntroScene(engine::Scene& scene, const std::filesystem::path& assets) {
    using P = engine::AnimatedProperty;
    // The parentheses make "art" apply to both choices; without them only a given folder would get
    // the suffix, not the default one.
    Art art(scene.engine().log(), (assets.empty() ? DefaultAssetsFolder() : assets) / "art",
            scene.engine().screen().canvasScale(),
            scene.engine().services().Get<engine::PreparedPictures>());
    art.KeepPixelsUntilDrawn();  // everything shows in the first frame

    engine::GameObject& cam = scene.CreateObject("MainCamera");
    cam.SetTag("MainCamera");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().SetBackgroundColor(Rgb(0x3b1f7a));
    WorldSprite(scene, "StartBackground", nullptr, {0, 0, 0},
                art.FileSprite("start-background.svg"), 0);

    // The title drops in and settles with a bounce; sparkles burst around it.
    engine::GameObject& title = UiElement(scene, "Title", nullptr, {540, 1100, 1000, 500});
    const engine::Translations& tr = engine::Translations::Of(scene.engine().services());
    UiLabel(scene, "Makeup", &title, {0, 90, 1000, 200},
            {.text = tr.Translate("title", "Makeup"), .fontSize = 170, .color = Rgb(0xffffff)});
    UiLabel(scene, "Salon", &title, {0, -100, 1000, 230},
            {.text = tr.Translate("title", "Salon"), .fontSize = 190, .color = Rgb(0xffe066)});
    // The title falls from 1700 to 1060, 40 below its resting 1100, rebounds to 1130 and settles
    // at 1.0 s. At the 0.6 s landing it is widest (1.05) and flattest (0.95), which reads as a
    // squash. The last key must equal the y given to UiElement, or the title would rest elsewhere.
    AddAnimation(
        title,
        {MakeClip("TitleIn", 1.2f,
                  {{"", P::PositionY, {{0, 1700}, {0.6f, 1060}, {0.8f, 1130}, {1.0f, 1100}}},
                   {"", P::ScaleX, {{0, 0.6f}, {0.6f, 1.05f}, {1.0f, 1}}},
                   {"", P::ScaleY, {{0, 0.6f}, {0.6f, 0.95f}, {1.0f, 1}}}})},
        "TitleIn", true);
    UiLabel(scene, "Hint", nullptr, {540, 520, 900, 100},
            {.text = tr.Translate("Get ready to shine!"), .fontSize = 60, .color = Rgb(0xffffff)});
    // World y 1.4 is canvas y 1100, (1100 - 960) / 100, so the stars burst from the title's
    // centre.
    engine::ParticleSystem& burst =
        Sparkle(scene, "Sparkles", nullptr, {0, 1.4f, 0}, Rgb(0xffe066), 50,
                art.Sprite(art.File(ParticleFile(ParticleShape::Star)), 64, 64, "star particle"),
                sparkle::kIntroShower);
    engine::GameObject& sparkleTimer = scene.CreateObject("SparkleTimer");
    auto go = MakeClip("Go", 0.6f, {});
    // The clip has no tracks, only this event, timed 0.05 s before the title lands. The lambda
    // holds a reference, so the particle system must live as long as the clip can play.
    go->events.push_back({0.55f, [&burst](engine::GameObject&) { burst.Play(); }});
    AddAnimation(sparkleTimer, {go}, "Go", true);

    auto& intro = scene.CreateObject("IntroToStartGame").AddComponent<game::IntroToStartGame>();
    intro.wait_time = kIntroSeconds;
    CheckAtLoad(scene);
}

}  // namespace content
