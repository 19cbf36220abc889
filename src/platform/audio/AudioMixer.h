#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioSource;

// What a source shares with the voices it started. The mixer reads it live on
// every pull, so a volume or mute change is heard at once by every sound still
// playing on the source; Stop() (and the source going away) bumps `epoch`,
// which ends every voice started before. Because the voices hold this record
// and never the source itself, a source can go at any time without telling
// the mixer.
struct AudioSourceLink {
    std::atomic<float> volume{1.0f};
    std::atomic<bool> mute{false};
    std::atomic<bool> loop{false};
    std::atomic<std::uint32_t> epoch{0};
    // Whether the clips started on the source go into TakePlayedClips().
    // Main thread only (the mixer reads it when a sound starts).
    bool listed = true;
};

// The software mixer: every voice of every source, mixed to 32-bit float,
// 48 kHz, interleaved stereo and clamped to [-1, 1]. The game reaches it
// through the engine's services (`services().Get<AudioMixer>()`); an output
// (the SDL device, the headless sink) pulls it with Mix().
//
// Threads: everything but Mix() is called on the main thread; Mix() may run
// on the output device's thread at the same time. One mutex guards the voice
// list, held by Mix() for one buffer; Mix() never allocates or frees. A
// streamed clip (the music) is read from its file a block at a time in
// Mix(), into the buffer its voice was given when it started.
class AudioMixer {
  public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    static constexpr int kChannels = AudioClip::kChannels;
    // A gain change (volume, mute) glides over this many frames (1.3 ms)
    // instead of stepping, so muting a loud sound does not click.
    static constexpr std::size_t kGainRampFrames = 64;
    // At most this many sounds at once; a new one beyond it replaces the
    // oldest one-shot. Far above what the game plays, it bounds the voice
    // list when nothing pulls the mixer (no audio device) and sounds never
    // run out.
    static constexpr std::size_t kMaxVoices = 128;

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Any thread: fills `interleaved` (two floats per frame) with the next
    // frames of the mix and advances every voice by that much.
    void Mix(std::span<float> interleaved);

    // Why the sound holds: a full-screen advertisement covers the game, or
    // the game is away (its window hidden, minimised or covered, its page in
    // the background). While any reason holds the output is silent and
    // every sound holds its place, as on a phone whose app is paused; it
    // goes on where it was once none does. Each reason is set and cleared
    // on its own, so one ending leaves the other in force. Sounds may still
    // be started and stopped meanwhile.
    enum class Hold : unsigned { AdCover = 1, Away = 2 };
    void SetHeld(Hold reason, bool held) {
        const auto bit = static_cast<unsigned>(reason);
        if (held) {
            holds_.fetch_or(bit, std::memory_order_relaxed);
        } else {
            holds_.fetch_and(~bit, std::memory_order_relaxed);
        }
    }
    bool held(Hold reason) const {
        return (holds_.load(std::memory_order_relaxed) & static_cast<unsigned>(reason)) != 0;
    }
    // The ad cover's switch.
    void SetPaused(bool paused) { SetHeld(Hold::AdCover, paused); }
    // Whether the output is silent for any reason.
    bool paused() const { return holds_.load(std::memory_order_relaxed) != 0; }

    // The sounds now playing (muted ones too), for tests and tools.
    struct VoiceInfo {
        std::string clip;
        bool oneShot = false;
        double position = 0.0;  // seconds into the clip
        float gain = 0.0f;      // as heard now: source volume x one-shot scale, 0 if muted
    };
    std::vector<VoiceInfo> Voices() const;
    std::vector<VoiceInfo> Voices(const AudioSource& source) const;

    // The clips started (Play and PlayOneShot, muted or not) on listed
    // sources since the last call, by name, oldest first, and forgets them. Only the newest
    // kPlayedRecord are kept between calls. Main thread; for scripted runs
    // and tools that ask what was heard.
    static constexpr std::size_t kPlayedRecord = 256;
    std::vector<std::string> TakePlayedClips();

  private:
    friend class AudioSource;
    struct Voice {
        std::shared_ptr<const AudioClip::Data> clip;
        std::shared_ptr<AudioSourceLink> link;
        std::size_t position = 0;  // in frames
        std::uint32_t epoch = 0;
        float scale = 1.0f;
        float gain = 0.0f;  // the gain reached at the end of the last pull
        bool main = false;  // the source's own clip (Play), as opposed to a one-shot
        bool finished = false;
        std::unique_ptr<AudioClip::Reader> reader;  // a streamed clip's file
    };

    // Main thread, called by AudioSource.
    void PlayMain(const std::shared_ptr<AudioSourceLink>& link, const AudioClip& clip);
    void PlayOneShot(const std::shared_ptr<AudioSourceLink>& link, const AudioClip& clip,
                     float scale);
    bool IsPlaying(const AudioSourceLink& link) const;
    void RecordPlayed(const AudioClip& clip);

    static bool Live(const Voice& v) {
        return !v.finished && v.epoch == v.link->epoch.load(std::memory_order_relaxed);
    }
    static float TargetGain(const Voice& v);
    // Main thread, under the lock: drops ended voices and makes room for one.
    void Compact();
    std::vector<VoiceInfo> Describe(const AudioSourceLink* only) const;
    static void MixVoice(Voice& v, float* out, std::size_t frames);
    // A gain gliding linearly towards its target.
    struct Glide {
        float gain, target, step;
        std::size_t left;
    };
    // Adds n stereo frames of `src` into `dst` at the gliding gain.
    static void Accumulate(const float* src, float* dst, std::size_t n, Glide& glide);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::atomic<unsigned> holds_{0};  // Hold bits
    std::deque<std::string> played_;  // main thread only
};

}  // namespace engine
