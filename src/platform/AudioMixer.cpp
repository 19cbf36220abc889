#include "platform/AudioMixer.h"

#include <algorithm>

#include "platform/AudioSource.h"

namespace engine {

AudioMixer::AudioMixer() {
    // Room for every sound the salon plays at once, so starting one does not
    // reallocate while the device thread waits on the lock.
    voices_.reserve(kMaxVoices);
}

float AudioMixer::TargetGain(const Voice& v) {
    if (v.link->mute.load(std::memory_order_relaxed)) {
        return 0.0f;
    }
    return v.link->volume.load(std::memory_order_relaxed) * v.scale;
}

void AudioMixer::Compact() {
    // Finished voices are only marked by Mix() (which must not free
    // anything); they are dropped here, on the main thread.
    std::erase_if(voices_, [](const Voice& v) { return !Live(v); });
    if (voices_.size() >= kMaxVoices) {
        // Voices are kept in the order they started.
        auto oldest =
            std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.main; });
        voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
    }
}

void AudioMixer::PlayMain(const std::shared_ptr<AudioSourceLink>& link, const AudioClip& clip) {
    if (!link || clip.empty()) {
        return;
    }
    if (link->listed) {
        RecordPlayed(clip);  // before the lock: the device thread need not wait for it
    }
    std::lock_guard lock(mutex_);
    Compact();
    // Play() restarts the source's own clip; its one-shots go on.
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return v.main && v.link == link; });
    Voice& v = it != voices_.end() ? *it : voices_.emplace_back();
    v.clip = clip.data_;
    v.link = link;
    v.position = 0;
    v.epoch = link->epoch.load(std::memory_order_relaxed);
    v.scale = 1.0f;
    v.main = true;
    v.finished = false;
    v.gain = TargetGain(v);
}

void AudioMixer::PlayOneShot(const std::shared_ptr<AudioSourceLink>& link, const AudioClip& clip,
                             float scale) {
    if (!link || clip.empty()) {
        return;
    }
    if (link->listed) {
        RecordPlayed(clip);  // before the lock: the device thread need not wait for it
    }
    std::lock_guard lock(mutex_);
    Compact();
    Voice& v = voices_.emplace_back();
    v.clip = clip.data_;
    v.link = link;
    v.epoch = link->epoch.load(std::memory_order_relaxed);
    v.scale = scale;
    v.main = false;
    v.gain = TargetGain(v);
}

void AudioMixer::RecordPlayed(const AudioClip& clip) {
    if (played_.size() >= kPlayedRecord) {
        played_.pop_front();
    }
    played_.push_back(clip.name());
}

std::vector<std::string> AudioMixer::TakePlayedClips() {
    std::vector<std::string> out(std::make_move_iterator(played_.begin()),
                                 std::make_move_iterator(played_.end()));
    played_.clear();
    return out;
}

bool AudioMixer::IsPlaying(const AudioSourceLink& link) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.link.get() == &link && Live(v); });
}

std::vector<AudioMixer::VoiceInfo> AudioMixer::Describe(const AudioSourceLink* only) const {
    std::vector<VoiceInfo> out;
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_) {
        if (Live(v) && (only == nullptr || v.link.get() == only)) {
            out.push_back(VoiceInfo{v.clip->name, !v.main,
                                    static_cast<double>(v.position) / kSampleRate, TargetGain(v)});
        }
    }
    return out;
}

std::vector<AudioMixer::VoiceInfo> AudioMixer::Voices() const {
    return Describe(nullptr);
}

std::vector<AudioMixer::VoiceInfo> AudioMixer::Voices(const AudioSource& source) const {
    return Describe(source.link_.get());
}

void AudioMixer::MixVoice(Voice& v, float* out, std::size_t frames) {
    const float* samples = v.clip->samples.data();
    const std::size_t length = v.clip->samples.size() / kChannels;
    const bool loop = v.main && v.link->loop.load(std::memory_order_relaxed);

    // A gain change since the last pull glides linearly to the new value.
    const float target = TargetGain(v);
    float gain = v.gain;
    std::size_t rampLeft = gain == target ? 0 : kGainRampFrames;
    const float step = (target - gain) / static_cast<float>(kGainRampFrames);

    std::size_t done = 0;
    while (done < frames) {
        if (v.position >= length) {
            if (!loop) {
                v.finished = true;
                break;
            }
            v.position = 0;
        }
        const std::size_t n = std::min(frames - done, length - v.position);
        const float* src = samples + v.position * kChannels;
        float* dst = out + done * kChannels;
        std::size_t i = 0;
        for (; i < n && rampLeft > 0; ++i, --rampLeft) {
            gain = rampLeft == 1 ? target : gain + step;
            dst[2 * i] += src[2 * i] * gain;
            dst[2 * i + 1] += src[2 * i + 1] * gain;
        }
        if (gain != 0.0f) {
            for (; i < n; ++i) {
                dst[2 * i] += src[2 * i] * gain;
                dst[2 * i + 1] += src[2 * i + 1] * gain;
            }
        }
        // A muted voice skips the arithmetic but still advances: it is heard
        // from where it has got to once unmuted.
        done += n;
        v.position += n;
    }
    v.gain = gain;
    if (v.position >= length && !loop) {
        v.finished = true;
    }
}

void AudioMixer::Mix(std::span<float> interleaved) {
    std::fill(interleaved.begin(), interleaved.end(), 0.0f);
    const std::size_t frames = interleaved.size() / kChannels;
    std::lock_guard lock(mutex_);
    if (paused_.load(std::memory_order_relaxed)) {
        return;
    }
    for (Voice& v : voices_) {
        if (Live(v)) {
            MixVoice(v, interleaved.data(), frames);
        }
    }
    for (float& s : interleaved) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
}

}  // namespace engine
