// makeup-salon in the browser: the page's program. Makes the page's services,
// registers the scenes and hands the frames to the browser's animation loop.
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/Identity.h"
#include "app/web/WebServices.h"
#include "content/GameScene.h"
#include "content/IntroScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Translations.h"
#include "platform/device/GrownUpsGatePresenter.h"
#include "platform/ui/AnimationSystem.h"
#include "platform/web/WebRunner.h"

namespace {

// Where the page's data puts the pictures and sounds (the installed
// layout's share/makeup-salon).
constexpr const char* kAssets = "/share/makeup-salon";

// The log goes to the page's console from the first line on: what the
// services say while they are made (the language, the stored settings) too.
engine::Engine& Echoing(engine::Engine& engine) {
    engine.log().SetEchoes({stderr});
    return engine;
}

// Everything the game needs, for as long as the page is open.
struct Page {
    Page(std::uint64_t startSeed, const std::filesystem::path& assets)
        : services(Echoing(engine), startSeed, assets),
          animation(engine),
          grownUpsGate(engine),
          runner(engine) {}

    engine::Engine engine;
    app::web::WebServices services;
    engine::AnimationSystem animation;
    engine::GrownUpsGatePresenter grownUpsGate;
    engine::web::WebRunner runner;
};

}  // namespace

int main() {
    const std::filesystem::path assets = kAssets;
    if (const std::string problem = content::AssetsFolderProblem(assets); !problem.empty()) {
        std::fprintf(stderr,
                     "makeup-salon: the game's pictures and sounds are missing from %s (%s)\n",
                     assets.c_str(), problem.c_str());
        return 1;
    }
    const auto startSeed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    auto page = std::make_unique<Page>(startSeed, assets);
    engine::Engine& engine = page->engine;
    engine.RegisterScene(content::kIntroSceneIndex, "Intro", [assets](engine::Scene& scene) {
        content::BuildIntroScene(scene, assets);
    });
    content::GameSceneOptions game;
    game.assets = assets;
    game.version = SALON_VERSION;
    // A page cannot stop with an exit status: a broken game scene is told.
    engine.RegisterScene(
        content::kGameSceneIndex, "Game",
        content::GameSceneBuilder(std::move(game), [&engine](const auto&) {
            engine.log().Write("makeup-salon: the game scene is broken (see the log)");
        }));

    engine::web::WebRunner::Options options;
    options.program = app::kProgramName;
    const engine::Translations& tr = engine::Translations::Of(engine.services());
    options.window.title = tr.Translate(app::kProductName);
    // TRANSLATORS: the big words of the page's goodbye screen, after Leave.
    options.farewell = tr.Translate("Bye-bye!");
    // TRANSLATORS: under them: a touch on the goodbye screen starts the game again.
    options.playAgainWords = tr.Translate("Touch to play again");
    options.quiet = [&services = page->services](bool quiet) { services.SetPageQuiet(quiet); };
    // The game scene is built while the intro shows, a few parts a frame, so
    // that no frame holds the browser long and the game comes in at once.
    const auto loadIntro = [&engine] {
        engine.LoadScene(content::kIntroSceneIndex);
        // Parts run while the intro's frame has taken less than this.
        constexpr double kFrameWithBuilding = 0.040;
        engine.BuildAhead(content::kGameSceneIndex, kFrameWithBuilding,
                          [] { return emscripten_get_now() / 1000.0; });
    };
    options.playAgain = loadIntro;
    // The page draws through WebGL, which tints as it draws: no faded copies.
    options.window.canvas.fadedCopies = false;
    if (!page->runner.Open(options)) {
        return 1;
    }
    loadIntro();
    // The page lives as long as the tab: the browser's loop holds it from here.
    page.release()->runner.Start();
    return 0;
}
