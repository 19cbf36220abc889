#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace game {

// The intro scene's timer: after `wait_time` seconds of game time the game
// scene (build index 1) replaces the intro scene.
class IntroToStartGame : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    static constexpr int kGameSceneIndex = 1;

    void Start() override;

    // Scene value: seconds before the game scene loads.
    float wait_time = 21.0f;

  private:
    engine::Routine Wait();
};

}  // namespace game
