#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class SoundManager;

// The rate panel, on the panel's own object: confirming opens the game's page
// in the device's app store (and leaves the panel up for when the player comes
// back), cancelling hides the panel. Nothing is remembered: the panel can be
// opened and confirmed any number of times.
class RateGame : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // Makes a click of `_confirmRateGame` run RateGameAction() and a click of
    // `_cancelRateGame` run CancelGameAction().
    void Start() override;
    // Opens "market://details?id=" followed by the package identifier,
    // through the application's opener (behind the grown-ups gate).
    void RateGameAction();
    // Hides the panel; no sound plays.
    void CancelGameAction();

    // The store page of a package.
    static std::string StoreAddress(const std::string& packageIdentifier) {
        return "market://details?id=" + packageIdentifier;
    }

    // Scene references. `_soundManager` is set with the panel; the panel's
    // actions play no sound.
    engine::Button* _confirmRateGame = nullptr;
    engine::Button* _cancelRateGame = nullptr;
    SoundManager* _soundManager = nullptr;
};

}  // namespace game
