#include "content/GameScene.h"

#include <unistd.h>

#include <system_error>

#include "content/Art.h"
#include "content/GameSceneParts.h"

namespace content {

namespace {

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace

std::filesystem::path DefaultAssetsFolder() {
    const std::filesystem::path program = ProgramFolder();
    if (!program.empty()) {
        for (const std::filesystem::path& candidate :
             {program / "assets", program / ".." / "share" / "makeup-salon" / "assets"}) {
            std::error_code ec;
            if (std::filesystem::is_directory(candidate / "art", ec)) {
                return candidate;
            }
        }
    }
    return SALON_ASSETS_DIR;
}

std::vector<SceneProblem> BuildGameScene(engine::Scene& scene, const GameSceneOptions& options) {
    const std::filesystem::path assets =
        options.assets.empty() ? DefaultAssetsFolder() : options.assets;
    Art art(scene.engine().log(), assets / "art", scene.engine().screen().canvasScale());
    GameSceneBuild b(scene, art, assets);

    // The order matters where the engine takes creation order: the face
    // regions' colliders before the whole-face one (the point query takes
    // the first), and the UI layers in drawing order.
    b.particles = MakeParticleShapes(art);
    BuildCameraAndBackground(b);
    BuildServices(b);
    BuildGirl(b);
    BuildFaceRegions(b);
    BuildTools(b);
    BuildTable(b);
    BuildSideColumn(b);
    BuildPalettes(b);
    BuildSkintones(b);
    BuildAccessories(b);
    BuildSparkles(b);
    BuildMenu(b);
    BuildFinishPage(b);
    BuildStartScreen(b);
    WireTable(b);
    WireNavigation(b);
    // The scene opens on the start screen: the salon comes in with play.
    b.gameSection->SetActive(false);
    // The regions' masks are read again only when a colour is first painted:
    // they are made again then.
    for (const std::shared_ptr<engine::Texture>& mask : b.regionMask) {
        if (mask != nullptr) {
            mask->ReleasePixels();
        }
    }

    if (options.beforeCheck) {
        options.beforeCheck(scene);
    }
    return CheckAtLoad(scene);
}

engine::SceneBuilder GameSceneBuilder(
    GameSceneOptions options, std::function<void(const std::vector<SceneProblem>&)> broken) {
    return [options = std::move(options), broken = std::move(broken)](engine::Scene& scene) {
        const std::vector<SceneProblem> problems = BuildGameScene(scene, options);
        if (!problems.empty() && broken) {
            broken(problems);
        }
    };
}

}  // namespace content
