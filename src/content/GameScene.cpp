#include "content/GameScene.h"

#include <unistd.h>

#include <system_error>

#include "art/Art.h"
#include "content/GameSceneParts.h"

namespace content {

namespace {

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

// What keeps the game from reading this folder of its assets: empty when it
// can be listed.
std::string FolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(folder, ec);
    if (!std::filesystem::exists(status)) {
        // Not there, or a folder on the way to it cannot be entered.
        return ec && ec != std::errc::no_such_file_or_directory ? ec.message() : "no such folder";
    }
    if (!std::filesystem::is_directory(status)) {
        return "not a folder";
    }
    std::filesystem::directory_iterator listing(folder, ec);
    return ec ? ec.message() : std::string();
}

}  // namespace

std::filesystem::path DefaultAssetsFolder() {
    // Installed: bin/makeup-salon finds share/makeup-salon through the same
    // relative path as in the install tree. The build tree has a link at that
    // place to the source's assets, so a built program (and the tests and
    // benchmarks beside it) runs without installing.
    const std::filesystem::path program = ProgramFolder();
    return (program.empty() ? std::filesystem::path(".") : program) / SALON_ASSETS_FROM_PROGRAM;
}

std::filesystem::path DefaultLocaleFolder() {
    const std::filesystem::path program = ProgramFolder();
    return (program.empty() ? std::filesystem::path(".") : program) / SALON_LOCALE_FROM_PROGRAM;
}

std::filesystem::path DefaultLicencesFile() {
    const std::filesystem::path program = ProgramFolder();
    if (program.empty()) {
        return {};
    }
    std::filesystem::path file = (program / SALON_LICENCES_FROM_PROGRAM).lexically_normal();
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path();
}

std::string AssetsFolderProblem(const std::filesystem::path& folder) {
    for (const char* part : {"", "art", "sounds"}) {
        const std::string problem = FolderProblem(folder / part);
        if (!problem.empty()) {
            return *part == '\0' ? problem : std::string(part) + "/: " + problem;
        }
    }
    return {};
}

namespace {

// What the game scene's parts share while it is built.
struct GameSceneInBuild {
    GameSceneInBuild(engine::Scene& scene, std::filesystem::path folder)
        : assets(std::move(folder)),
          art(scene.engine().log(), assets / "art", scene.engine().screen().canvasScale(),
              scene.engine().services().Get<engine::PreparedPictures>()),
          b(scene, art, assets) {}
    std::filesystem::path assets;
    Art art;
    GameSceneBuild b;
};

}  // namespace

engine::SceneParts GameSceneParts(engine::Scene& scene, GameSceneOptions options,
                                  std::function<void(std::vector<SceneProblem>)> checked) {
    const std::filesystem::path assets =
        options.assets.empty() ? DefaultAssetsFolder() : options.assets;
    auto build = std::make_shared<GameSceneInBuild>(scene, assets);
    build->b.version = options.version;
    // Each builder is a part, in this order: it matters where the engine
    // takes creation order (the face regions' colliders before the
    // whole-face one, as the point query takes the first; the UI layers in
    // drawing order).
    using Builder = void (*)(GameSceneBuild&);
    const Builder builders[] = {
        [](GameSceneBuild& b) { b.particles = MakeParticleShapes(b.art); },
        BuildCameraAndBackground,
        BuildServices,
        BuildGirl,
        BuildFaceRegions,
        BuildTools,
        BuildTable,
        BuildSideColumn,
        BuildPalettes,
        BuildSkintones,
        BuildAccessories,
        BuildSparkles,
        BuildMenu,
        BuildFinishPage,
        BuildStartScreen,
        [](GameSceneBuild& b) {
            WireTable(b);
            WireNavigation(b);
            LeaveControlsOutOfPhotos(b);
            // The scene opens on the start screen: the salon comes in with play.
            b.gameSection->SetActive(false);
            // The regions' masks are read again only when a colour is first
            // painted: they are made again then.
            for (const std::shared_ptr<engine::Texture>& mask : b.regionMask) {
                if (mask != nullptr) {
                    mask->ReleasePixels();
                }
            }
        },
    };
    engine::SceneParts parts;
    for (const Builder builder : builders) {
        parts.push_back([build, builder] { builder(build->b); });
    }
    parts.push_back([build, &scene, options = std::move(options), checked = std::move(checked)] {
        if (options.beforeCheck) {
            options.beforeCheck(scene);
        }
        std::vector<SceneProblem> problems = CheckAtLoad(scene);
        if (checked) {
            checked(std::move(problems));
        }
    });
    return parts;
}

std::vector<SceneProblem> BuildGameScene(engine::Scene& scene, const GameSceneOptions& options) {
    std::vector<SceneProblem> problems;
    for (const auto& part :
         GameSceneParts(scene, options, [&problems](auto found) { problems = std::move(found); })) {
        part();
    }
    return problems;
}

engine::StagedSceneBuilder GameSceneBuilder(
    GameSceneOptions options, std::function<void(const std::vector<SceneProblem>&)> broken) {
    return [options = std::move(options), broken = std::move(broken)](engine::Scene& scene) {
        return GameSceneParts(scene, options, [broken](std::vector<SceneProblem> problems) {
            if (!problems.empty() && broken) {
                broken(problems);
            }
        });
    };
}

}  // namespace content
