#pragma once

#include <vector>

#include "platform/core/FrameSystem.h"

namespace engine {

class Animation;
class Engine;
class ParticleSystem;

// The animation step of the frame (step 6), the same for every backend:
// advances every Animation and then every ParticleSystem on an active object
// by the frame's game-time delta, in creation order. Clip events run inside
// it, at their time; one may create or destroy objects (those created wait
// for the next frame, those destroyed are skipped). Adds itself to the engine
// and removes itself when destroyed (destroy it before the engine).
class AnimationSystem : public FrameSystem {
  public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Animate(Scene& scene, float deltaTime) override;

  private:
    Engine& engine_;
    std::vector<Animation*> animations_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace engine
