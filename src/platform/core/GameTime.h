#pragma once

#include <cstdint>

namespace engine {

// Game time, advanced once per frame by the run loop with the frame's delta.
// While paused (a full-screen advertisement covers the game) frames still run
// but with a zero delta, so every timed wait holds.
class GameTime {
  public:
    void BeginFrame(double realDelta) {
        realDelta_ = realDelta;
        delta_ = paused_ ? 0.0 : realDelta;
        now_ += delta_;
        ++frame_;
    }
    double deltaTime() const { return delta_; }
    double time() const { return now_; }
    // The frame's real delta, also while paused (an advertisement's own countdown).
    double unscaledDeltaTime() const { return realDelta_; }
    std::uint64_t frameCount() const { return frame_; }
    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

  private:
    double delta_ = 0.0;
    double realDelta_ = 0.0;
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
    bool paused_ = false;
};

}  // namespace engine
