#pragma once

#include <cstdint>
#include <memory>

#include "app/Options.h"
#include "platform/core/Engine.h"
#include "platform/core/Translations.h"
#include "salon/GameConfig.h"

namespace app {

// Every engine service of one run, made for the backend the program chose,
// provided to the engine, and taken down in a safe order: the scene goes
// first, while everything it may still call is alive.
class AppServices {
  public:
    // `startSeed` (the clock at the start) seeds the window's grown-ups
    // questions unless the config fixes a seed.
    AppServices(engine::Engine& engine, const Options& options, std::uint64_t startSeed);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    const game::GameConfig& config() const { return config_; }

  private:
    struct Parts;
    engine::Engine& engine_;
    game::GameConfig config_;
    // The player's language: chosen before any thread starts, since gettext
    // is told it through the environment.
    engine::Translations translations_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace app
