#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Behaviour.h"

namespace engine {

// A sound emitter on a scene object. It has one main voice, for its own clip
// (Play restarts it), and any number of overlapping one-shots. Its volume and
// mute apply live to everything still playing on it; a one-shot is heard at
// volume x its own scale. A muted source keeps playing silently, so a long
// sound started while muted is heard from where it has got to once unmuted.
//
// Sounds end when they run out, on Stop(), when the object is hidden or the
// source disabled (as an engine user expects) and when the object is
// destroyed. With play-on-awake set, the clip starts each time the source
// becomes active in a running scene (the scene's music). Without a mixer in
// the engine's services a source plays nothing and nothing fails.
class AudioSource : public Behaviour {
  public:
    AudioSource();
    // Copies the settings (clip, volume, mute, loop, play-on-awake), never
    // what is playing: a copied template starts silent.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClip& clip() const { return clip_; }
    // Used by the next Play(); what is playing goes on.
    void SetClip(AudioClip clip) { clip_ = std::move(clip); }

    float volume() const { return link_->volume.load(std::memory_order_relaxed); }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool mute() const { return link_->mute.load(std::memory_order_relaxed); }
    void SetMute(bool mute) { link_->mute.store(mute, std::memory_order_relaxed); }
    // Whether the main voice starts over when it reaches the end; read live.
    bool loop() const { return link_->loop.load(std::memory_order_relaxed); }
    void SetLoop(bool loop) { link_->loop.store(loop, std::memory_order_relaxed); }
    // Whether what it plays is in the mixer's record of played clips (on by
    // default; off for a sound that only colours an action, not one of the
    // game's named sounds).
    bool listed() const { return link_->listed; }
    void SetListed(bool listed) { link_->listed = listed; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Plays the source's clip from its start on the main voice (restarting
    // it if it is playing). Nothing without a clip, or while inactive.
    void Play();
    // Plays `clip` once over whatever is playing, at volume x `volumeScale`
    // (clamped to 0..1); the source's own clip is left as it is.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // Ends every sound on this source, the main voice and every one-shot.
    void Stop();
    // Any sound (main or one-shot, muted or not) still playing on it.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioMixer;
    // Null when the engine has no mixer, or the source cannot play now.
    AudioMixer* MixerToPlay(const char* what);

    AudioClip clip_;
    std::shared_ptr<AudioSourceLink> link_ = std::make_shared<AudioSourceLink>();
    bool playOnAwake_ = false;
};

}  // namespace engine
