#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/world/ParticleSystem.h"

namespace game {

// A scene decoration: plays a set of particle effects together. The scene
// calls BlinkParticleSystemEffect() (an animation event or a control).
class BlinkParticleSystem : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // Plays every effect of the list, in list order.
    void BlinkParticleSystemEffect();

    // Scene value.
    std::vector<engine::ParticleSystem*> _blinkParticleSystem;
};

}  // namespace game
