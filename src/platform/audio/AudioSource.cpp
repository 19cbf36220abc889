/*
 * Turns a scene object's play and stop requests into calls on the mixer, and keeps the live
 * settings in a record shared with the voices. Play and PlayOneShot skip an empty clip, then ask
 * MixerToPlay whether the source may sound now. Stopping, whether asked for, on disable or on
 * destruction, only changes the shared epoch and so needs no mixer.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {

// The NaN test comes first because std::clamp would hand a NaN back unchanged, and it would reach
// the mix as a gain.
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

AudioSource::AudioSource() = default;

// link_ is left out of the initialisers, so the copy gets a record of its own; sharing the other's
// would let either source's Stop() silence both.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip_(other.clip_), playOnAwake_(other.playOnAwake_) {
    SetVolume(other.volume());
    SetMute(other.mute());
    SetLoop(other.loop());
    SetListed(other.listed());
}

AudioSource::~AudioSource() {
    // The voices hold only the link: ending them needs no mixer, so a source
    // may outlive or be outlived by it in any order.
    Stop();
}

void AudioSource::SetVolume(float volume) {
    link_->volume.store(Clamp01(volume), std::memory_order_relaxed);
}

AudioMixer* AudioSource::MixerToPlay(const char* what) {
    if (gameObject().isTemplate()) {
        return nullptr;
    }
    if (!isActiveAndEnabled()) {
        engine().log().Write(std::string("AudioSource on ") + gameObject().name() + ": " + what +
                             " ignored, the source is inactive");
        return nullptr;
    }
    return engine().services().Get<AudioMixer>();
}

void AudioSource::Play() {
    if (clip_.empty()) {
        return;
    }
    if (AudioMixer* mixer = MixerToPlay("Play")) {
        mixer->PlayMain(link_, clip_);
    }
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (clip.empty()) {
        return;
    }
    if (AudioMixer* mixer = MixerToPlay("PlayOneShot")) {
        mixer->PlayOneShot(link_, clip, Clamp01(volumeScale));
    }
}

void AudioSource::Stop() {
    // A voice is live only while its epoch equals the link's: one started at 3 ends when this
    // makes it 4, while a later Play() starts under 4.
    link_->epoch.fetch_add(1, std::memory_order_relaxed);
}

bool AudioSource::isPlaying() const {
    const AudioMixer* mixer = engine().services().Get<AudioMixer>();
    return mixer != nullptr && mixer->IsPlaying(*link_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
