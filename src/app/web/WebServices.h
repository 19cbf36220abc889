#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Translations.h"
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

    const game::GameConfig& config() const { return config_; }

    // The page is away (its tab hidden, its goodbye screen up): the game's
    // sound is silent until it is back, whatever an ad's cover asks meanwhile.
    void SetPageQuiet(bool quiet);

    // Where the page's data puts the translations' catalogues.
    static constexpr const char* kLocaleFolder = "/share/locale";

  private:
    struct Parts;
    engine::Engine& engine_;
    game::GameConfig config_;
    engine::Translations translations_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace app::web
