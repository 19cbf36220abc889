#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/FrameSystem.h"

namespace engine {
class Engine;
}

namespace engine::headless {

// The audio output of a run without a window: it still mixes, but paced by
// game time instead of a sound card. As a frame system it pulls, at the
// animation step of each frame, as many sample frames as the frame's game
// time covers (800 at 60 frames per second; none while game time is paused),
// so a run gives the same samples every time. Tests may also pull directly.
//
// Declare it (and the mixer) before the engine: the engine calls its frame
// systems until it is destroyed.
class HeadlessAudioSink : public FrameSystem {
  public:
    explicit HeadlessAudioSink(AudioMixer& mixer);

    // Provides the mixer to the engine's services and adds this sink to its
    // frame systems.
    void Attach(Engine& engine);

    // Mixes the next `frames` sample frames now; the interleaved stereo
    // result stays valid until the next pull.
    std::span<const float> Pull(std::size_t frames);

    // What the last pull (by a frame or by Pull) produced.
    std::span<const float> last() const { return buffer_; }
    // Sample frames pulled so far.
    std::uint64_t framesPulled() const { return framesPulled_; }

    // While recording, every pulled sample is also kept (for tests that look
    // at several frames of sound at once).
    void SetRecording(bool recording) { recording_ = recording; }
    const std::vector<float>& recorded() const { return recorded_; }
    void ClearRecording() { recorded_.clear(); }

    void Animate(Scene& scene, float deltaTime) override;

  private:
    AudioMixer& mixer_;
    std::vector<float> buffer_;
    std::vector<float> recorded_;
    std::uint64_t framesPulled_ = 0;
    // Game time paced so far, in sample frames, kept exact so rounding never
    // drifts (a frame of 1/60 s is 800 frames, never 799 or 801).
    double pacedFrames_ = 0.0;
    std::uint64_t pacedPulled_ = 0;
    bool recording_ = false;
};

}  // namespace engine::headless
