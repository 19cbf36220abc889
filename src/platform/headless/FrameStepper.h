#pragma once

#include <functional>

#include "platform/core/Engine.h"

namespace engine::headless {

// Drives an engine without a window: fixed 1/60 s steps, nothing read from a
// clock, so every run is the same.
class FrameStepper {
  public:
    static constexpr double kStep = 1.0 / 60.0;

    explicit FrameStepper(Engine& engine) : engine_(engine) {}

    void Step(int frames = 1);
    // Steps until the condition holds (checked after each frame) or the
    // engine quits; false if it did not hold within maxFrames frames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    // Steps for this many seconds of frames (rounded to whole frames).
    void RunSeconds(double seconds);

  private:
    Engine& engine_;
};

}  // namespace engine::headless
