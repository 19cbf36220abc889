#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

// A button elsewhere in the scene (the menu bar's) that opens the rate
// panel. Like every control it answers with a sound, "Menu", found in the
// scene as it is tapped.
class RateButton : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // Makes a click of `_rateButton` run RateApp().
    void Start() override;
    // Plays "Menu" and shows `_rateGamePanel`.
    void RateApp();

    // Scene references.
    engine::Button* _rateButton = nullptr;
    engine::GameObject* _rateGamePanel = nullptr;
};

}  // namespace game
