#pragma once

#include <filesystem>

#include "platform/core/Engine.h"

namespace content {

// The intro scene (build index 0): the game's title on the starry stage for
// a few seconds, then the game scene (build index 1) loads.
constexpr int kIntroSceneIndex = 0;
// Seconds the intro shows before the game scene loads.
constexpr float kIntroSeconds = 3.0f;

// `assets`: the assets folder; empty: DefaultAssetsFolder().
void BuildIntroScene(engine::Scene& scene, const std::filesystem::path& assets = {});

}  // namespace content
