#pragma once

// The real game scene, run headless: the services a player's machine would
// give it (a scripted ad network, settings and a picture gallery in memory,
// a recording application), injected input, the software renderer (drawn
// only when a picture is asked for) and the animation step.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Translations.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessAudioSink.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/MemoryPictureGallery.h"
#include "platform/headless/MemorySettingsStore.h"
#include "platform/headless/RecordingApplication.h"
#include "platform/headless/ScriptedAdNetwork.h"
#include "platform/input/InputSystem.h"
#include "platform/sdlrender/PngScreenshot.h"
#include "platform/ui/AnimationSystem.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/Texture.h"

namespace content_test {

struct GameSceneRun {
    engine::headless::ScriptedAdNetwork network;
    engine::headless::MemorySettingsStore settings;
    engine::AudioMixer mixer;
    engine::headless::HeadlessAudioSink sink{mixer};
    engine::Engine engine;
    engine::headless::MemoryPictureGallery gallery{engine.log()};
    engine::headless::RecordingApplication application{engine};
    engine::headless::HeadlessInput input{engine};
    engine::headless::HeadlessRenderer renderer;
    engine::AnimationSystem animation{engine};
    engine::headless::FrameStepper stepper{engine};
    std::vector<content::SceneProblem> problems;
    bool brokenHeard = false;
    double buildSeconds = 0;

    // The screen is 1080 x 1920 unless told (the art follows its size).
    // `language`: the texts' language (English if not given).
    explicit GameSceneRun(content::GameSceneOptions options = {}, int width = 1080,
                          int height = 1920, engine::Translations* language = nullptr)
        : GameSceneRun(LazyRenderer(width, height), std::move(options), language) {}
    // With the renderer's options of a test's own (drawing every frame,
    // photos on their own thread).
    explicit GameSceneRun(engine::headless::HeadlessRenderer::Options rendering,
                          content::GameSceneOptions options = {},
                          engine::Translations* language = nullptr)
        : renderer(engine, std::move(rendering)) {
        sink.Attach(engine);
        engine.services().Provide<engine::Translations>(language);
        engine.services().Provide<engine::AdNetwork>(&network);
        engine.services().Provide<engine::SettingsStore>(&settings);
        engine.services().Provide<engine::PictureGallery>(&gallery);
        engine.services().Provide<engine::Application>(&application);
        engine.RegisterScene(
            content::kGameSceneIndex, "Game", [this, options](engine::Scene& scene) mutable {
                const auto start = std::chrono::steady_clock::now();
                problems = content::BuildGameScene(scene, options);
                buildSeconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            });
        engine.LoadScene(content::kGameSceneIndex);
    }
    ~GameSceneRun() { engine.UnloadScene(); }

    static engine::headless::HeadlessRenderer::Options LazyRenderer(int width, int height) {
        engine::headless::HeadlessRenderer::Options o;
        o.width = width;
        o.height = height;
        o.renderEveryFrame = false;
        return o;
    }

    engine::Scene& scene() { return *engine.scene(); }
    engine::GameObject& Find(std::string_view pathOrName) {
        engine::GameObject* o = scene().FindObject(pathOrName);
        EXPECT_NE(o, nullptr) << "no object " << pathOrName;
        return *o;
    }
    template <class T>
    T& Get(std::string_view pathOrName) {
        T* c = Find(pathOrName).GetComponent<T>();
        EXPECT_NE(c, nullptr) << pathOrName << " lacks the component";
        return *c;
    }
    // Pictures for people to look at go where SALON_SHOTS says, if it says.
    void Keep(const char* name) {
        const char* folder = std::getenv("SALON_SHOTS");
        if (folder == nullptr) {
            return;
        }
        auto picture = renderer.CaptureScreen();
        ASSERT_NE(picture, nullptr);
        engine::sdlrender::SavePng(*picture, (std::filesystem::path(folder) / name).string(),
                                   engine.log());
    }
    // From the start screen into the salon: the loading bar fills, the
    // privacy panel is accepted if it asks, play is pressed and the intro
    // video skipped; then the salon's entry clips play out.
    void EnterSalon() {
        stepper.RunUntil([this] { return !Find("LoadingPanel").activeSelf(); }, 200);
        if (Find("PrivacyPolicyPanel").activeSelf()) {
            Tap("PrivacyAcceptButton");
        }
        Tap("StartButton");
        Tap("SkipButton");
        stepper.Step(45);
    }
    // Taps an object and lets the tap land (down, up, one more frame).
    // Nothing off the canvas takes a tap: a category button on a page not
    // showing is brought into view first by swiping the table, as a child
    // would, and anything else still sliding in is waited for.
    void Tap(std::string_view pathOrName) {
        BringIntoView(Find(pathOrName));
        ASSERT_TRUE(input.Tap(Find(pathOrName))) << pathOrName;
        stepper.Step(3);
    }
    // One swipe across the table's strip at the foot of the canvas (forward:
    // the finger to the left, the next page), and the page's slide played out.
    void Swipe(bool forward) {
        const engine::Screen& screen = engine.screen();
        const engine::Vec2 right = screen.CanvasToScreen({828, 144});
        const engine::Vec2 left = screen.CanvasToScreen({252, 144});
        const engine::Vec2 from = forward ? right : left, to = forward ? left : right;
        input.PointerDown(from);
        for (int i = 1; i <= 15; ++i) {
            input.FrameBreak();
            input.PointerMove(from + (to - from) * (i / 15.0f));
        }
        input.FrameBreak();
        input.PointerUp(to);
        stepper.Step(16 + 60);
    }
    void BringIntoView(const engine::GameObject& object) {
        bool onTable = false;
        for (const engine::GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
            onTable = onTable || o->name() == "SwipeAnimator";
        }
        for (int i = 0; i < (onTable ? 9 : 60); ++i) {
            const auto at = engine::InputSystem::ScreenPointOf(object);
            if (!at || engine.screen().OnCanvas(*at)) {
                return;
            }
            if (onTable) {
                Swipe(at->x > engine.screen().canvas.x + engine.screen().canvas.width);
            } else {
                stepper.Step();
            }
        }
    }
};

// Where a world point of the game scene shows on the screen.
inline engine::Vec2 ScreenOf(GameSceneRun& run, engine::Vec3 world) {
    return engine::Camera::main(run.scene())->WorldToScreenPoint(world).xy();
}

// One drag of the tool through the points (offsets from the region's centre,
// world units), then the tool is let go.
inline void Brush(GameSceneRun& run, const char* tool, const char* region,
                  const std::vector<engine::Vec2>& offsets) {
    const engine::Vec3 c = run.Find(region).transform().position();
    engine::Vec2 from = *engine::InputSystem::ScreenPointOf(run.Find(tool));
    run.input.PointerDown(from);
    for (engine::Vec2 o : offsets) {
        const engine::Vec2 to = ScreenOf(run, c + engine::Vec3{o.x, o.y, 0});
        for (int i = 1; i <= 8; ++i) {
            run.input.FrameBreak();
            run.input.PointerMove(from + (to - from) * (static_cast<float>(i) / 8.0f));
        }
        from = to;
    }
    run.input.FrameBreak();
    run.input.PointerUp(from);
    run.stepper.Step(static_cast<int>(offsets.size()) * 8 + 4);
}

// How many texels of a paint layer's picture show.
inline int VisibleTexels(engine::GameObject& layer) {
    const auto* renderer = layer.GetComponent<engine::SpriteRenderer>();
    int n = 0;
    for (const engine::Color32& c : renderer->sprite()->texture()->pixels32()) {
        n += c.a > 0;
    }
    return n;
}

}  // namespace content_test
