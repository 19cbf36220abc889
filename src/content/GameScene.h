#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/SceneValidator.h"
#include "platform/core/Engine.h"

namespace content {

// The game scene (build index 1): the salon with the girl's face, the table
// of fifteen category buttons on eight pages, the fourteen pick lists, the
// painted face regions, the drag tools, the menu, the finish page, the sound
// catalogue and music, and the ads manager.
//
// Objects are named as the behaviours' fields name them (`_blushButton` ->
// "BlushButton"); an object carrying a behaviour that nothing else names
// takes the class's name ("SoundManager"); list elements are numbered from 1
// ("Blush5Layer", "Hair2Button"). Scene::FindObject finds them by name or by
// a path suffix ("EyelinersGlitterController/Eyeliner1Button").
constexpr int kGameSceneIndex = 1;

struct GameSceneOptions {
    // The assets folder (art/ and sounds/); empty: DefaultAssetsFolder().
    std::filesystem::path assets;
    // Runs after the scene is assembled and before it is checked.
    std::function<void(engine::Scene&)> beforeCheck;
    // The game's version, as the grown-ups' info shows it; empty: not shown.
    std::string version;
};

// The game's assets (art/, sounds/, video/): share/makeup-salon found from
// the program's own folder as installed (bin/../share/makeup-salon), never
// from where it was built.
std::filesystem::path DefaultAssetsFolder();

// The licences of the game and of the libraries and fonts it uses: the
// installed copyright file seen from the program's folder (the build tree
// has a link to the source's at the same place), as an absolute path; empty
// when there is none.
std::filesystem::path DefaultLicencesFile();

// The game's translations (<language>/LC_MESSAGES/makeup-salon.mo): the
// installed share/locale seen from the program's folder, as the assets are;
// the build tree makes its catalogues at the same place.
std::filesystem::path DefaultLocaleFolder();

// Why the game cannot use `folder` as its assets: the folder, its art/ or its
// sounds/ missing or unreadable ("art/: Permission denied"); empty when all
// three can be read. A single missing or broken picture is not checked here:
// the scene logs it and draws a placeholder.
std::string AssetsFolderProblem(const std::filesystem::path& folder);

// Assembles the game scene and checks it (SceneValidator). A scene that
// fails the check is emptied, each fault is logged and the engine quits;
// the faults are returned (empty when the scene is sound).
std::vector<SceneProblem> BuildGameScene(engine::Scene& scene,
                                         const GameSceneOptions& options = {});

// The same build as parts run in order (a page builds the scene ahead, a
// few parts a frame); the last checks the scene and tells `checked`.
engine::SceneParts GameSceneParts(engine::Scene& scene, GameSceneOptions options,
                                  std::function<void(std::vector<SceneProblem>)> checked);

// A builder for Engine::RegisterScene; `broken` hears about a failed check.
engine::StagedSceneBuilder GameSceneBuilder(
    GameSceneOptions options = {},
    std::function<void(const std::vector<SceneProblem>&)> broken = {});

}  // namespace content
