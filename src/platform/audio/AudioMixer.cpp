#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"

namespace engine {

AudioMixer::AudioMixer() {
    // Room for every sound the game plays at once, so starting one does not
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
    // A streamed clip's file is opened here, on the main thread.
    std::unique_ptr<AudioClip::Reader> reader =
        clip.streamed() ? AudioClip::Reader::Open(*clip.data_) : nullptr;
    if (clip.streamed() && reader == nullptr) {
        return;  // the file went away since it was looked at
    }
    std::lock_guard lock(mutex_);
    Compact();
    // Play() restarts the source's own clip; its one-shots go on.
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return v.main && v.link == link; });
    Voice& v = it != voices_.end() ? *it : voices_.emplace_back();
    v.reader = std::move(reader);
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
    std::unique_ptr<AudioClip::Reader> reader =
        clip.streamed() ? AudioClip::Reader::Open(*clip.data_) : nullptr;
    if (clip.streamed() && reader == nullptr) {
        return;
    }
    std::lock_guard lock(mutex_);
    Compact();
    Voice& v = voices_.emplace_back();
    v.reader = std::move(reader);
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

void AudioMixer::Accumulate(const float* src, float* dst, std::size_t n, Glide& glide) {
    std::size_t i = 0;
    for (; i < n && glide.left > 0; ++i, --glide.left) {
        glide.gain = glide.left == 1 ? glide.target : glide.gain + glide.step;
        dst[2 * i] += src[2 * i] * glide.gain;
        dst[2 * i + 1] += src[2 * i + 1] * glide.gain;
    }
    // A muted voice skips the arithmetic (it still advances: it is heard
    // from where it has got to once unmuted).
    if (glide.gain != 0.0f) {
        for (; i < n; ++i) {
            dst[2 * i] += src[2 * i] * glide.gain;
            dst[2 * i + 1] += src[2 * i + 1] * glide.gain;
        }
    }
}

void AudioMixer::MixVoice(Voice& v, float* out, std::size_t frames) {
    const bool loop = v.main && v.link->loop.load(std::memory_order_relaxed);

    // A gain change since the last pull glides linearly to the new value.
    const float target = TargetGain(v);
    Glide glide{v.gain, target, (target - v.gain) / static_cast<float>(kGainRampFrames),
                v.gain == target ? 0 : kGainRampFrames};

    std::size_t done = 0;
    if (v.reader) {
        // Streamed: block by block from the file, from its start again at
        // its end when looping.
        bool rewound = false;
        while (done < frames) {
            std::span<const float> block = v.reader->Next(frames - done);
            if (block.empty() && loop && !rewound) {
                v.reader->Rewind();
                v.position = 0;
                rewound = true;
                continue;
            }
            if (block.empty()) {
                v.finished = true;
                break;
            }
            rewound = false;
            const std::size_t n = block.size() / kChannels;
            Accumulate(block.data(), out + done * kChannels, n, glide);
            done += n;
            v.position += n;
        }
        v.gain = glide.gain;
        return;
    }

    const float* samples = v.clip->samples.data();
    const std::size_t length = v.clip->samples.size() / kChannels;
    while (done < frames) {
        if (v.position >= length) {
            if (!loop) {
                v.finished = true;
                break;
            }
            v.position = 0;
        }
        const std::size_t n = std::min(frames - done, length - v.position);
        Accumulate(samples + v.position * kChannels, out + done * kChannels, n, glide);
        done += n;
        v.position += n;
    }
    v.gain = glide.gain;
    if (v.position >= length && !loop) {
        v.finished = true;
    }
}

void AudioMixer::Mix(std::span<float> interleaved) {
    std::fill(interleaved.begin(), interleaved.end(), 0.0f);
    const std::size_t frames = interleaved.size() / kChannels;
    std::lock_guard lock(mutex_);
    if (paused()) {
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
