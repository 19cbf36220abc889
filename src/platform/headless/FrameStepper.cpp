/*
 * Runs engine frames of one fixed step, stopping early once the engine is asked to quit.
 */
#include "platform/headless/FrameStepper.h"

#include <cmath>

namespace engine::headless {

void FrameStepper::Step(int frames) {
    for (int i = 0; i < frames && !engine_.quitRequested(); ++i) {
        engine_.RunFrame(kStep);
    }
}

bool FrameStepper::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !engine_.quitRequested(); ++i) {
        engine_.RunFrame(kStep);
        if (condition()) {
            return true;
        }
    }
    return false;
}

void FrameStepper::RunSeconds(double seconds) {
    // Rounds to the nearest frame: 0.02 s is 1.2 frames and runs one, 0.005 s runs none.
    Step(static_cast<int>(std::lround(seconds / kStep)));
}

}  // namespace engine::headless
