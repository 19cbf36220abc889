#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessAudioSink.h"

namespace audio_test {

// A clip holding one value on both channels: levels in the mix are exact.
inline engine::AudioClip Level(const std::string& name, float value, std::size_t frames) {
    const std::vector<float> mono(frames, value);
    return engine::AudioClip::FromSamples(name, mono, 1, engine::AudioClip::kSampleRate);
}

// A clip whose sample at frame i is i * kStepValue: a level in the mix tells
// how far into the clip the voice has got.
constexpr float kStepValue = 1e-5f;
inline engine::AudioClip Counting(const std::string& name, std::size_t frames) {
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        mono[i] = static_cast<float>(i) * kStepValue;
    }
    return engine::AudioClip::FromSamples(name, mono, 1, engine::AudioClip::kSampleRate);
}

inline float Left(std::span<const float> mix, std::size_t frame) {
    return mix[2 * frame];
}
inline float Right(std::span<const float> mix, std::size_t frame) {
    return mix[2 * frame + 1];
}

// An engine with the headless sink attached and a scene of two sources,
// "Effects" and "Music" (set to play on awake, looping, if a clip is given).
struct AudioScene {
    engine::AudioMixer mixer;
    engine::headless::HeadlessAudioSink sink{mixer};
    engine::Engine engine;
    engine::headless::FrameStepper stepper{engine};

    explicit AudioScene(engine::AudioClip music = {}) {
        sink.Attach(engine);
        engine.RegisterScene(0, "Audio", [music](engine::Scene& scene) {
            scene.CreateObject("Effects").AddComponent<engine::AudioSource>();
            auto& m = scene.CreateObject("Music").AddComponent<engine::AudioSource>();
            if (!music.empty()) {
                m.SetClip(music);
                m.SetLoop(true);
                m.SetPlayOnAwake(true);
            }
        });
        engine.LoadScene(0);
    }

    engine::AudioSource& Source(const std::string& name) {
        return *engine.scene()->FindObject(name)->GetComponent<engine::AudioSource>();
    }
    engine::AudioSource& effects() { return Source("Effects"); }
    engine::AudioSource& music() { return Source("Music"); }
};

}  // namespace audio_test
