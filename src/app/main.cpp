// makeup-salon: the program. Reads the command line, makes the services of
// the chosen backend and runs the frame loop.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/AppServices.h"
#include "app/Options.h"
#include "content/GameScene.h"
#include "platform/AnimationSystem.h"
#include "platform/Engine.h"
#include "platform/GrownUpsGatePresenter.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/sdl/DesktopRunner.h"
#include "platform/sdlrender/PngScreenshot.h"

namespace {

int RunWindowed(engine::Engine& engine, const app::Options& o) {
    engine::sdl::DesktopRunner runner(engine);
    engine::sdl::DesktopRunner::Options options;
    if (o.width > 0) {
        options.window.width = o.width;
        options.window.height = o.height;
    }
    options.frames = o.frames < 0 ? 0 : o.frames;
    options.screenshot = o.screenshot;
    engine.LoadScene(0);
    return runner.Run(options);
}

int RunHeadless(engine::Engine& engine, const app::Options& o) {
    engine::headless::HeadlessInput input(engine);
    engine::headless::HeadlessRenderer::Options options;
    if (o.width > 0) {
        options.width = o.width;
        options.height = o.height;
    }
    // Only the pictures asked for are drawn.
    options.renderEveryFrame = false;
    engine::headless::HeadlessRenderer renderer(engine, options);
    engine.LoadScene(0);
    engine::headless::FrameStepper stepper(engine);
    stepper.Step(o.frames < 0 ? 600 : o.frames);
    if (!o.screenshot.empty()) {
        const auto picture = renderer.CaptureScreen();
        if (!picture || !engine::sdlrender::SavePng(*picture, o.screenshot, engine.log())) {
            return 1;
        }
        engine.log().Write("Screenshot written to " + o.screenshot);
    }
    engine.UnloadScene();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<int> exitCode;
    const app::Options options = app::ParseOptions(argc, argv, exitCode);
    if (exitCode) {
        return *exitCode;
    }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> logFile(nullptr, &std::fclose);
    if (!options.logFile.empty()) {
        logFile.reset(std::fopen(options.logFile.c_str(), "w"));
        if (!logFile) {
            std::fprintf(stderr, "makeup-salon: cannot write the log file %s\n",
                         options.logFile.c_str());
            return 2;
        }
    }

    engine::Engine engine;
    engine.log().SetEcho(logFile ? logFile.get() : stderr);
    app::AppServices services(engine, options);
    engine::AnimationSystem animation(engine);
    engine::GrownUpsGatePresenter grownUpsGate(engine);
    // The game scene is build index 1 (the intro loads it); until the intro
    // scene exists it is also the first scene. A scene that fails its check
    // at load stops the program with status 1.
    bool sceneBroken = false;
    const engine::SceneBuilder game = content::GameSceneBuilder(
        {}, [&sceneBroken](const std::vector<content::SceneProblem>&) { sceneBroken = true; });
    engine.RegisterScene(0, "Game", game);
    engine.RegisterScene(content::kGameSceneIndex, "Game", game);

    int code = options.headless ? RunHeadless(engine, options) : RunWindowed(engine, options);
    engine.UnloadScene();
    engine.log().SetEcho(nullptr);
    if (sceneBroken) {
        std::fprintf(stderr, "makeup-salon: the game scene is broken (see the log); stopping\n");
        code = 1;
    }
    return code;
}
