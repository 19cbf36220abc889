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
    snapshot_ = scene.ComponentsOfType<Animation>();
    for (Component* c : snapshot_) {
        if (Runs(*c)) {
            static_cast<Animation*>(c)->Advance(dt);
        }
    }
    snapshot_ = scene.ComponentsOfType<ParticleSystem>();
    for (Component* c : snapshot_) {
        if (Runs(*c)) {
            static_cast<ParticleSystem*>(c)->Advance(dt);
        }
    }
    snapshot_.clear();
}

}  // namespace engine
