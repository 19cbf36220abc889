// makeup-salon: the program. Chooses the backend and runs the frame loop.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Animation.h"
#include "platform/AnimationSystem.h"
#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/sdl/DesktopRunner.h"
#include "platform/sdlrender/PngScreenshot.h"

namespace {

void PrintHelp() {
    std::puts(
        "Usage: makeup-salon [options]\n"
        "  (no option)        open the game's window (needs a display)\n"
        "  --headless         run without a window (fixed 1/60 s frames)\n"
        "  --frames N         stop after N frames (headless: default 600;\n"
        "                     window: default until it is closed)\n"
        "  --size WxH         window size, or the headless screen size\n"
        "                     (default: window 540x960, headless 1080x1920)\n"
        "  --screenshot FILE  write the last frame as a PNG (window: the whole\n"
        "                     window after --frames frames, 30 if not given)\n"
        "  --help             show this text");
}

bool ParseSize(std::string_view s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    const auto a = std::from_chars(s.data(), s.data() + x, w);
    const auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return a.ec == std::errc{} && a.ptr == s.data() + x && b.ec == std::errc{} &&
           b.ptr == s.data() + s.size() && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

bool ParseCount(std::string_view s, int& n) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size() && n >= 0;
}

// Until the salon scenes are assembled, the program runs a small heartbeat
// scene so that the frame loop, routines, drawing, clips, particles, texts
// and clicks can be seen working.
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
    engine::Text* label_;
};

std::shared_ptr<engine::Sprite> Disc(int size) {
    auto tex = engine::Texture::Create(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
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
        static constexpr Color kColours[] = {
            {0.93f, 0.25f, 0.55f, 1}, {0.55f, 0.3f, 0.85f, 1}, {1.0f, 0.5f, 0.3f, 1}};
        look.SetColor(kColours[++n % std::size(kColours)]);
        sparkles.Play();
    });
    GameObject& label = UIElement(scene, "Label", {0, 0}, {480, 150}, &button);
    Text& labelText = label.AddComponent<Text>();
    labelText.SetText("Sparkles!");
    labelText.SetFontSize(64);
    labelText.SetBold(true);
    labelText.SetColor({1, 1, 1, 1});

    scene.CreateObject("Heartbeat").AddComponent<Heartbeat>(&statusText);
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    int frames = -1;
    int width = 0, height = 0;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && hasValue && ParseCount(argv[i + 1], frames)) {
            ++i;
        } else if (arg == "--size" && hasValue && ParseSize(argv[i + 1], width, height)) {
            ++i;
        } else if (arg == "--screenshot" && hasValue) {
            screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "makeup-salon: bad or unknown option %s (see --help)\n", argv[i]);
            return 2;
        }
    }

    engine::Engine engine;
    engine.log().SetEcho(stderr);
    engine::AnimationSystem animation(engine);
    engine.RegisterScene(0, "Heartbeat", BuildHeartbeatScene);

    if (!headless) {
        engine::sdl::DesktopRunner runner(engine);
        engine::sdl::DesktopRunner::Options options;
        if (width > 0) {
            options.window.width = width;
            options.window.height = height;
        }
        options.frames = frames < 0 ? 0 : frames;
        options.screenshot = screenshot;
        engine.LoadScene(0);
        return runner.Run(options);
    }

    engine::headless::HeadlessInput input(engine);
    engine::headless::HeadlessRenderer::Options options;
    if (width > 0) {
        options.width = width;
        options.height = height;
    }
    // Only the pictures asked for are drawn.
    options.renderEveryFrame = false;
    engine::headless::HeadlessRenderer renderer(engine, options);
    engine.LoadScene(0);
    engine::headless::FrameStepper stepper(engine);
    stepper.Step(frames < 0 ? 600 : frames);
    if (!screenshot.empty()) {
        const auto picture = renderer.CaptureScreen();
        if (!picture || !engine::sdlrender::SavePng(*picture, screenshot, engine.log())) {
            return 1;
        }
        engine.log().Write("Screenshot written to " + screenshot);
    }
    return 0;
}
