#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "salon/GameConfig.h"

namespace app::web {

// Every engine service of the page, provided to the engine and taken down
// in a safe order, as AppServices does for the desktop: the one place that
// chooses the browser's classes. Threads are only where the browser has them
// without special headers, which is nowhere: the web requests and the ad
// network's events run on the page's main loop.
class WebServices {
  public:
    // `startSeed` (the clock at the start) seeds the grown-ups questions
    // unless the config fixes a seed; `assets` is where the page's data puts
    // the game's files (the video clips are served beside the page).
    WebServices(engine::Engine& engine, std::uint64_t startSeed,
                const std::filesystem::path& assets);
    ~WebServices();
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

    const engine::GameConfig& config() const { return config_; }

  private:
    struct Parts;
    engine::Engine& engine_;
    engine::GameConfig config_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace app::web
