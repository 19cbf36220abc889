#include "platform/headless/HeadlessAudioSink.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace engine::headless {

HeadlessAudioSink::HeadlessAudioSink(AudioMixer& mixer) : mixer_(mixer) {
    buffer_.reserve(2048 * AudioMixer::kChannels);
}

void HeadlessAudioSink::Attach(Engine& engine) {
    engine.services().Provide<AudioMixer>(&mixer_);
    engine.AddSystem(*this);
}

std::span<const float> HeadlessAudioSink::Pull(std::size_t frames) {
    buffer_.resize(frames * AudioMixer::kChannels);
    mixer_.Mix(buffer_);
    framesPulled_ += frames;
    if (recording_) {
        recorded_.insert(recorded_.end(), buffer_.begin(), buffer_.end());
    }
    return buffer_;
}

void HeadlessAudioSink::Animate(Scene& scene, float /*deltaTime*/) {
    // The engine's double delta, not the float one handed in: 1/60 s as a
    // float is 800.00004 sample frames and would drift by a frame every few
    // minutes of play.
    pacedFrames_ += scene.engine().time().deltaTime() * AudioMixer::kSampleRate;
    const auto target = static_cast<std::uint64_t>(std::llround(pacedFrames_));
    const std::uint64_t frames = target > pacedPulled_ ? target - pacedPulled_ : 0;
    pacedPulled_ += frames;
    Pull(static_cast<std::size_t>(frames));
}

}  // namespace engine::headless
