/*
 * Starts a scene-set list of particle effects in one call. Null entries are skipped, so a gap in
 * the list does not stop the effects after it.
 */
#include "shell/BlinkParticleSystem.h"

#include "platform/core/Fields.h"

namespace game {

void BlinkParticleSystem::BlinkParticleSystemEffect() {
    for (engine::ParticleSystem* effect : _blinkParticleSystem) {
        if (effect != nullptr) {
            effect->Play();
        }
    }
}

const engine::FieldTable* BlinkParticleSystem::fields() const {
    using T = BlinkParticleSystem;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("BlinkParticleSystem")
            .List("_blinkParticleSystem", &T::_blinkParticleSystem);
    return &kFields;
}

}  // namespace game
