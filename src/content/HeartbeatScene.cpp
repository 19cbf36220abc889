/*
 * Builds a small demo scene in code: a tinted disc that pulses as a heart, a title, a status text
 * and a button. Three things then run on their own: the looping clip scales the heart, a routine
 * counts seconds into the log and the status text, and each click recolours the heart and sets off
 * its particles. The routine and the click handler hold plain pointers or references to components
 * of this scene, so those components have to exist before they are wired up and must outlive their
 * users.
 */
#include "content/HeartbeatScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"

namespace content {

namespace {

class Heartbeat : public engine::Behaviour {
  public:
    explicit Heartbeat(engine::Text* label) : label_(label) {}
    void Start() override { StartRoutine(Beat()); }

  private:
    engine::Routine Beat() {
        for (int i = 1;; ++i) {
            co_await engine::WaitForSeconds{1.0};
            const std::string line = "Heartbeat " + std::to_string(i);
            engine().log().Write(line);
            label_->SetText(line);
        }
    }
    // Not owned; it is the status text made by BuildHeartbeatScene.
    engine::Text* label_;
};

// The pixels are white and only their alpha varies, so the renderer's colour alone decides how the
// disc looks and can change without a new texture.
std::shared_ptr<engine::Sprite> Disc(int size) {
    auto tex = engine::Texture::Create(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre, hence the 0.5, to the disc's centre. With size 512
            // and r 256, pixel (0, 256) has d of about 255.5 and alpha 0.5, pixel (0, 0) has d of
            // about 361 and clamps to 0, and the middle clamps to 1.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            tex->SetPixel(x, y, {1, 1, 1, std::clamp(r - d, 0.0f, 1.0f)});  // smooth rim
        }
    }
    tex->Apply();
    return engine::Sprite::Whole(std::move(tex));
}

engine::GameObject& UIElement(engine::Scene& scene, std::string name, engine::Vec2 at,
                              engine::Vec2 size, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = scene.CreateObject(std::move(name), parent);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    o.AddComponent<engine::UIRect>().SetSize(size);
    return o;
}

}  // namespace

void BuildHeartbeatScene(engine::Scene& scene) {
    using namespace engine;
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>().SetBackgroundColor({1.0f, 0.89f, 0.93f, 1});

    GameObject& heart = scene.CreateObject("Heart");
    auto& look = heart.AddComponent<SpriteRenderer>();
    look.SetSprite(Disc(512));
    look.SetColor({0.93f, 0.25f, 0.55f, 1});
    auto beat = std::make_shared<AnimationClip>();
    beat->name = "Beat";
    beat->length = 1;
    beat->loop = true;
    // The first and last keys are both 1, so the loop restarts without a jump; from 0.3 to 1 the
    // heart rests.
    const std::vector<Keyframe> pulse{{0, 1}, {0.15f, 1.12f}, {0.3f, 1}, {1, 1}};
    beat->tracks.push_back({"", AnimatedProperty::ScaleX, pulse});
    beat->tracks.push_back({"", AnimatedProperty::ScaleY, pulse});
    auto& anim = heart.AddComponent<Animation>();
    anim.AddClip(beat);
    anim.SetDefaultClip("Beat");
    anim.SetPlayAutomatically(true);
    auto& sparkles = heart.AddComponent<ParticleSystem>();
    sparkles.settings().color = {1, 0.85f, 0.3f, 1};
    sparkles.settings().burst = 40;
    sparkles.settings().speed = 3;
    sparkles.settings().startSize = 0.5f;

    GameObject& title = UIElement(scene, "Title", {540, 1700}, {1000, 200});
    Text& titleText = title.AddComponent<Text>();
    titleText.SetText("Makeup Salon");
    titleText.SetFontSize(110);
    titleText.SetBold(true);
    titleText.SetColor({0.45f, 0.1f, 0.45f, 1});

    GameObject& status = UIElement(scene, "Status", {540, 280}, {1000, 120});
    Text& statusText = status.AddComponent<Text>();
    statusText.SetText("Heartbeat 0");
    statusText.SetFontSize(64);
    statusText.SetColor({0.3f, 0.1f, 0.3f, 1});

    GameObject& button = UIElement(scene, "SparkleButton", {540, 520}, {480, 150});
    button.AddComponent<Image>().SetColor({0.55f, 0.3f, 0.85f, 1});
    // Each click sparkles and gives the heart the next colour.
    button.AddComponent<Button>().AddListener([&sparkles, &look, n = std::size_t{0}]() mutable {
        // The heart starts in the colour of entry 0, so n is raised before use: the first click
        // shows entry 1, the second entry 2, the third entry 0 again. The count lives in the
        // lambda's own copy of n, which is why the lambda is mutable.
        static constexpr Color kColours[] = {
            {0.93f, 0.25f, 0.55f, 1}, {0.55f, 0.3f, 0.85f, 1}, {1.0f, 0.5f, 0.3f, 1}};
        look.SetColor(kColours[++n % std::size(kColours)]);
        sparkles.Play();
    });
    // As a child of the button it is placed relative to it, so {0, 0} centres it there, unlike the
    // canvas positions of the elements without a parent.
    GameObject& label = UIElement(scene, "Label", {0, 0}, {480, 150}, &button);
    Text& labelText = label.AddComponent<Text>();
    labelText.SetText("Sparkles!");
    labelText.SetFontSize(64);
    labelText.SetBold(true);
    labelText.SetColor({1, 1, 1, 1});

    scene.CreateObject("Heartbeat").AddComponent<Heartbeat>(&statusText);
}

}  // namespace content
