#include "platform/ui/AnimationSystem.h"

#include "platform/core/Engine.h"
#include "platform/ui/Animation.h"
#include "platform/world/ParticleSystem.h"

namespace engine {

namespace {
bool Runs(const Component& c) {
    return !c.gameObject().destroyed() && c.isActiveAndEnabled();
}
}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    engine_.AddSystem(*this);
}

AnimationSystem::~AnimationSystem() {
    engine_.RemoveSystem(*this);
}

void AnimationSystem::Animate(Scene& scene, float dt) {
    // A clip event may add components (the scene's list grows) or destroy
    // objects: walk a copy, and check each one as it comes.
    // Decorations hold still while the game rests.
    const bool resting = engine_.time().resting();
    const auto animations = scene.ComponentsOfType<Animation>();
    animations_.assign(animations.begin(), animations.end());
    for (Animation* a : animations_) {
        if (Runs(*a)) {
            a->Advance(a->decorative() && resting ? a->RestingStep(dt) : dt);
        }
    }
    const auto particles = scene.ComponentsOfType<ParticleSystem>();
    particles_.assign(particles.begin(), particles.end());
    for (ParticleSystem* p : particles_) {
        if (Runs(*p)) {
            p->Advance(dt, !(p->settings().decorative && resting));
        }
    }
    animations_.clear();
    particles_.clear();
}

}  // namespace engine
