#pragma once

#include <cstdint>

namespace engine {

// Game time, advanced once per frame by the run loop with the frame's delta.
// While paused (a full-screen advertisement covers the game) or hidden (the
// window or the page is not seen) frames still run but with a zero delta, so
// every timed wait holds.
//
// The game rests after `restAfter()` seconds of game time without input:
// decorations (turning stars, a tumbling flare, twinkles, a pulsing title)
// hold still, so that a screen nobody plays on has nothing new to show and
// the window presents nothing. The input step wakes it (Wake()) in the frame
// that takes the input, before anything updates, so the answer to the input
// is drawn in that same frame.
class GameTime {
  public:
    static constexpr double kDefaultRestAfter = 20.0;

    void BeginFrame(double realDelta) {
        realDelta_ = realDelta;
        delta_ = paused_ || hidden_ ? 0.0 : realDelta;
        now_ += delta_;
        idle_ += delta_;
        ++frame_;
    }
    double deltaTime() const { return delta_; }
    double time() const { return now_; }
    // The frame's real delta, also while paused (an advertisement's own countdown).
    double unscaledDeltaTime() const { return realDelta_; }
    std::uint64_t frameCount() const { return frame_; }
    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    // Not seen: the window hidden or minimised, the page's tab in the
    // background. Held apart from the advertisement's pause, so that either
    // ending leaves the other in force.
    bool hidden() const { return hidden_; }
    void SetHidden(bool hidden) { hidden_ = hidden; }

    // The frame's delta for decorations: 0 while the game rests.
    double decorationDeltaTime() const { return resting() ? 0.0 : delta_; }
    bool resting() const { return idle_ >= restAfter_; }
    // Input (or a new scene) this frame: decorations move again from now.
    void Wake() { idle_ = 0; }
    double restAfter() const { return restAfter_; }
    void SetRestAfter(double seconds) { restAfter_ = seconds; }

  private:
    double delta_ = 0.0;
    double realDelta_ = 0.0;
    double now_ = 0.0;
    double idle_ = 0.0;  // game time since the last input
    double restAfter_ = kDefaultRestAfter;
    std::uint64_t frame_ = 0;
    bool paused_ = false;
    bool hidden_ = false;
};

}  // namespace engine
