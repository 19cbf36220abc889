// makeup-salon: the program. Reads the command line, makes the services of
// the chosen backend and runs the frame loop.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "app/AppServices.h"
#include "app/Identity.h"
#include "app/Options.h"
#include "content/GameScene.h"
#include "content/IntroScene.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Printable.h"
#include "platform/core/Translations.h"
#include "platform/device/GrownUpsGatePresenter.h"
#include "platform/device/ScreenCapture.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/media/SvgRaster.h"
#include "platform/sdl/DesktopRunner.h"
#include "platform/sdlrender/PngScreenshot.h"
#include "platform/ui/AnimationSystem.h"
#include "script/Script.h"
#include "script/ScriptPlayer.h"

namespace {

// The exit status of a scripted run, with its outcome reported.
int ScriptOutcome(const content::ScriptPlayer& player, engine::Log& log) {
    const std::string& source = player.script().source;
    switch (player.status()) {
        case content::ScriptPlayer::Status::Done:
            log.Write("Script " + engine::Printable(source) + ": " +
                      std::to_string(player.stepsDone()) + " steps played");
            return 0;
        case content::ScriptPlayer::Status::Failed:
            log.Error("makeup-salon: " + player.error());
            return 1;
        case content::ScriptPlayer::Status::NeedsFrame:
            break;
    }
    log.Error("makeup-salon: " + engine::Printable(source) +
              ": the run ended before the script did");
    return 1;
}

// The game's icon for the window's title bar and task switcher, from the
// same picture as the installed icons; empty (the desktop's default) if the
// picture cannot be read, which the log tells.
engine::PixelBuffer WindowIcon(const std::filesystem::path& assets, engine::Log& log) {
    const auto icon =
        engine::SvgRaster::RasterizeFile(assets / "art" / "app-icon.svg", 128, 128, log);
    return icon ? icon->ToPixelBuffer() : engine::PixelBuffer{};
}

int RunWindowed(engine::Engine& engine, const app::Options& o, const content::Script* script,
                const engine::sdl::WindowOptions& window) {
    engine::sdl::DesktopRunner runner(engine);
    engine::sdl::DesktopRunner::Options options;
    options.window = window;
    options.program = app::kProgramName;
    if (o.width > 0) {
        options.window.width = o.width;
        options.window.height = o.height;
    }
    options.frames = o.frames < 0 ? 0 : o.frames;
    options.screenshot = o.screenshot;
    options.logFrameRate = o.logFrameRate;
    // The window first: the intro's art is then made at the size it is drawn
    // at, not at the full canvas's.
    if (!runner.Open(options)) {
        return 1;
    }
    engine.LoadScene(0);
    if (script == nullptr) {
        return runner.Run(options);
    }
    // The script's touches join the window's in the runner's input queue;
    // its steps run between the frames, before each frame is shown.
    content::ScriptPlayer player(engine, runner.input(), *script, app::kTempFilePrefix);
    int status = 0;
    if (player.Advance() == content::ScriptPlayer::Status::NeedsFrame) {
        // The run lasts as long as the script; --screenshot takes its last
        // frame, the whole window as without a script.
        options.screenshot.clear();
        bool shotFailed = false;
        options.afterFrame = [&] {
            if (player.Advance() == content::ScriptPlayer::Status::NeedsFrame) {
                return true;
            }
            if (!o.screenshot.empty()) {
                auto* capture = engine.services().Get<engine::ScreenCapture>();
                const auto picture = capture != nullptr ? capture->CaptureScreen() : nullptr;
                shotFailed =
                    !picture || !engine::sdlrender::SavePng(*picture, o.screenshot, engine.log());
                if (!shotFailed) {
                    engine.log().Write("Screenshot written to " + engine::Printable(o.screenshot));
                }
            }
            return false;
        };
        status = runner.Run(options);
        status = status == 0 && shotFailed ? 1 : status;
        if (status != 0 && player.status() == content::ScriptPlayer::Status::NeedsFrame) {
            return status;  // no window (the log says why)
        }
    }
    const int scripted = ScriptOutcome(player, engine.log());
    return scripted != 0 ? scripted : status;
}

int RunHeadless(engine::Engine& engine, const app::Options& o, const content::Script* script) {
    engine::headless::HeadlessInput input(engine);
    engine::headless::HeadlessRenderer::Options options;
    if (o.width > 0) {
        options.width = o.width;
        options.height = o.height;
    }
    // Only the pictures asked for are drawn, and the renderer keeps no copy
    // of a picture between them.
    options.renderEveryFrame = false;
    options.canvas.keepUnusedFor = 1;
    engine::headless::HeadlessRenderer renderer(engine, options);
    engine.LoadScene(0);
    int code = 0;
    if (script != nullptr) {
        content::ScriptPlayer player(engine, input, *script, app::kTempFilePrefix);
        player.Play([&engine] { engine.RunFrame(engine::headless::FrameStepper::kStep); });
        code = ScriptOutcome(player, engine.log());
    } else {
        engine::headless::FrameStepper stepper(engine);
        stepper.Step(o.frames < 0 ? 600 : o.frames);
    }
    if (!o.screenshot.empty()) {
        const auto picture = renderer.CaptureScreen();
        if (!picture || !engine::sdlrender::SavePng(*picture, o.screenshot, engine.log())) {
            return 1;
        }
        engine.log().Write("Screenshot written to " + engine::Printable(o.screenshot));
    }
    engine.UnloadScene();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Pictures come and go (art made again on demand, upload buffers): every
    // block the size of a small picture or more is mapped on its own, so what
    // one lets go goes back to the system at once instead of lingering in a
    // grown heap.
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::optional<int> exitCode;
    const app::Options options = app::ParseOptions(argc, argv, exitCode);
    if (exitCode) {
        return *exitCode;
    }

    // A bad script stops the run before anything starts, every bad line told.
    std::optional<content::Script> script;
    if (!options.script.empty()) {
        content::ScriptParse parse = content::LoadScript(options.script);
        for (const std::string& error : parse.errors) {
            std::fprintf(stderr, "makeup-salon: %s\n", error.c_str());
        }
        if (!parse.ok()) {
            return 1;
        }
        script = std::move(parse.script);
    }

    // Without its pictures and sounds the game would be a blank screen with
    // invisible buttons: say where they were looked for instead.
    const std::filesystem::path assets = content::DefaultAssetsFolder().lexically_normal();
    if (const std::string problem = content::AssetsFolderProblem(assets); !problem.empty()) {
        std::fprintf(stderr,
                     "makeup-salon: the game's pictures and sounds cannot be read from %s (%s); "
                     "reinstall the game\n",
                     engine::Printable(assets.string()).c_str(), problem.c_str());
        return 1;
    }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> logFile(nullptr, &std::fclose);
    if (!options.logFile.empty()) {
        // A log that cannot be written (a FIFO, a folder, a read-only disk)
        // leaves the lines on standard error only.
        std::string why;
        const int fd = engine::AtomicFile::OpenForWriting(options.logFile, 0644, why);
        if (fd >= 0) {
            logFile.reset(::fdopen(fd, "w"));
            if (!logFile) {
                ::close(fd);
                why = "cannot write " + engine::Printable(options.logFile);
            }
        }
        if (!logFile) {
            std::fprintf(stderr, "makeup-salon: the log goes to standard error only: %s\n",
                         why.c_str());
        }
    }

    engine::Engine engine;
    // Every log line goes to the --log file; standard error shows the
    // warnings and errors, or every line with --verbose.
    engine.log().SetEchoes(std::vector<engine::Log::Echo>{
        {logFile.get(), engine::LogLevel::Info},
        {stderr, options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning}});
    if (options.restAfter) {
        engine.time().SetRestAfter(*options.restAfter);
    }
    const auto startSeed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    app::AppServices services(engine, options, startSeed);
    engine::AnimationSystem animation(engine);
    engine::GrownUpsGatePresenter grownUpsGate(engine);
    // The intro (build index 0) loads the game scene (1). A game scene that
    // fails its check at load stops the program with status 1.
    bool sceneBroken = false;
    engine.RegisterScene(content::kIntroSceneIndex, "Intro", [&assets](engine::Scene& scene) {
        content::BuildIntroScene(scene, assets);
    });
    content::GameSceneOptions game;
    game.assets = assets;
    game.version = SALON_VERSION;
    engine.RegisterScene(content::kGameSceneIndex, "Game",
                         content::GameSceneBuilder(
                             std::move(game), [&sceneBroken](const auto&) { sceneBroken = true; }));

    const content::Script* steps = script ? &*script : nullptr;
    int code = 0;
    if (options.headless) {
        code = RunHeadless(engine, options, steps);
    } else {
        engine::sdl::WindowOptions window;
        window.title = engine::Translations::Of(engine.services()).Translate(app::kProductName);
        window.icon = WindowIcon(assets, engine.log());
        code = RunWindowed(engine, options, steps, window);
    }
    engine.UnloadScene();
    engine.log().SetEcho(nullptr);
    if (sceneBroken) {
        std::fprintf(stderr, "makeup-salon: the game scene is broken (see the log); stopping\n");
        code = 1;
    }
    return code;
}
