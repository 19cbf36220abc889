/*
 * Starts a list of particle effects in one call, passing over null slots.
 */
#include "shell/BlinkParticleSystem.h"

namespace game {

void BlinkParticleSystem::BlinkParticleSystemEffect() {
    for (engine::ParticleSystem* effect : _blinkParticleSystem) {
        if (effect != nullptr) {
            effect->Play();
        }
    }
}

}  // namespace game
