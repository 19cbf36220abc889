/*
 * Brings sound from files, code or a sine formula into shared, read-only 48 kHz stereo data. Load
 * and FromSamples pass through ToStereo and then ResampleStereo, and Tone goes through
 * FromSamples. Stream decodes nothing: it keeps the path and the header's figures, and a Reader
 * opened from them fetches blocks during play. A non-empty `file` in the data is what marks a clip
 * as streamed. Sound that cannot be used ends as an empty clip that still has its name.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/SoundFile.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"

namespace engine {

namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 768000;

// Interleaved frames of any channel count -> interleaved stereo at the same
// rate. Non-finite samples (a damaged float file) become silence, so one bad
// sample cannot poison the whole mix.
std::vector<float> ToStereo(std::span<const float> in, int channels) {
    // `channels` must be at least 1, which both callers check first. An incomplete last frame is
    // dropped: 7 stereo samples give 3 frames.
    const std::size_t frames = in.size() / static_cast<std::size_t>(channels);
    std::vector<float> out(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        const float* src = in.data() + f * static_cast<std::size_t>(channels);
        const float left = src[0];
        const float right = channels == 1 ? src[0] : src[1];
        out[2 * f] = std::isfinite(left) ? left : 0.0f;
        out[2 * f + 1] = std::isfinite(right) ? right : 0.0f;
    }
    return out;
}

}  // namespace

const std::string& AudioClip::name() const {
    // Static, because the reference returned must outlive the call even when a default clip has no
    // data to refer to.
    static const std::string kNoName;
    return data_ ? data_->name : kNoName;
}

std::size_t AudioClip::frames() const {
    if (!data_) {
        return 0;
    }
    // A loaded clip counts its samples (96000 are 48000 frames, one second); a streamed one has
    // none and relies on the header's count.
    return data_->file.empty() ? data_->samples.size() / kChannels : data_->fileFrames;
}

AudioClip AudioClip::Stream(const std::filesystem::path& path, Log& log) {
    std::string error;
    const std::unique_ptr<SoundFile> file = SoundFile::Open(path, error);
    // A Reader neither resamples nor mixes down, so only a file already at the mixer's rate with
    // one or two channels may be streamed.
    if (!file || file->sampleRate() != kSampleRate || file->channels() < 1 ||
        file->channels() > 2 || file->frames() <= 0) {
        return Load(path, log);  // says why it cannot be read, or converts it whole
    }
    // The file opened here is closed on return; each Reader opens its own and so has its own place
    // in it.
    Data data{
        path.stem().string(), {}, path, static_cast<std::size_t>(file->frames()), file->channels()};
    return AudioClip(std::make_shared<const Data>(std::move(data)));
}

std::unique_ptr<AudioClip::Reader> AudioClip::Reader::Open(const Data& clip) {
    std::string error;
    std::unique_ptr<SoundFile> file = SoundFile::Open(clip.file, error);
    // The file may have been replaced since Stream looked at it; another channel count would not
    // fit what the clip recorded.
    if (!file || file->channels() != clip.fileChannels) {
        return nullptr;
    }
    const int channels = file->channels();
    // Plain new, since make_unique cannot reach the private constructor.
    return std::unique_ptr<Reader>(new Reader(std::move(file), channels));
}

AudioClip::Reader::Reader(std::unique_ptr<SoundFile> file, int channels)
    : file_(std::move(file)),
      channels_(channels),
      raw_(kBlockFrames * static_cast<std::size_t>(channels)),
      stereo_(kBlockFrames * kChannels) {}

// Defined here, where SoundFile is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
AudioClip::Reader::~Reader() = default;

std::span<const float> AudioClip::Reader::Next(std::size_t frames) {
    // One call gives at most one block, so a caller wanting more must ask again. The span returned
    // points into stereo_ and is overwritten by the next call.
    const std::size_t n = file_->Read(raw_.data(), std::min(frames, kBlockFrames));
    for (std::size_t f = 0; f < n; ++f) {
        const float* in = raw_.data() + f * static_cast<std::size_t>(channels_);
        stereo_[2 * f] = in[0];
        // Mono reads in[0] again, stereo reads in[1].
        stereo_[2 * f + 1] = in[channels_ - 1];
    }
    return {stereo_.data(), n * kChannels};
}

void AudioClip::Reader::Rewind() {
    file_->Rewind();
}

std::span<const float> AudioClip::samples() const {
    return data_ ? std::span<const float>(data_->samples) : std::span<const float>();
}

AudioClip AudioClip::Load(const std::filesystem::path& path, Log& log) {
    std::string name = path.stem().string();
    const auto failed = [&](const std::string& why) {
        log.Warn("Audio clip " + Printable(path.string()) + " could not be loaded: " + why);
        // Moves `name` away, so it may run only once; every use returns at once.
        return AudioClip(std::make_shared<const Data>(Data{std::move(name), {}, {}, 0, 0}));
    };

    std::string error;
    const std::unique_ptr<SoundFile> file = SoundFile::Open(path, error);
    if (!file) {
        return failed(error);
    }
    const int channels = file->channels();
    const int rate = file->sampleRate();
    if (channels < 1 || rate < kMinRate || rate > kMaxRate) {
        return failed("unsupported format (" + std::to_string(channels) + " channels at " +
                      std::to_string(rate) + " Hz)");
    }

    // Read in blocks until the end rather than trusting the frame count in
    // the header, which a damaged file may overstate.
    constexpr std::size_t kBlock = 4096;
    std::vector<float> raw;
    std::vector<float> block(kBlock * static_cast<std::size_t>(channels));
    for (;;) {
        const std::size_t got = file->Read(block.data(), kBlock);
        if (got == 0) {
            break;
        }
        // `got` counts frames, so it is scaled by the channels: 100 stereo frames append 200
        // samples.
        raw.insert(raw.end(), block.begin(),
                   block.begin() + static_cast<std::ptrdiff_t>(got) * channels);
    }
    // A read of 0 can mean the end or a failure, and only the error text tells them apart. On
    // failure what was decoded so far is discarded.
    if (const std::string why = file->error(); !why.empty()) {
        return failed(why);
    }
    if (raw.empty()) {
        return failed("the file holds no sound");
    }

    std::vector<float> samples = ResampleStereo(ToStereo(raw, channels), rate, error);
    if (samples.empty()) {
        return failed("resampling failed: " + error);
    }
    return AudioClip(
        std::make_shared<const Data>(Data{std::move(name), std::move(samples), {}, 0, 0}));
}

AudioClip AudioClip::FromSamples(std::string name, std::span<const float> interleaved, int channels,
                                 int sampleRate) {
    // Must come before ToStereo, which divides by `channels`. Nothing is logged here; the caller
    // sees only an empty clip.
    if (channels < 1 || sampleRate < kMinRate || sampleRate > kMaxRate) {
        return AudioClip(std::make_shared<const Data>(Data{std::move(name), {}, {}, 0, 0}));
    }
    std::string error;
    std::vector<float> samples = ResampleStereo(ToStereo(interleaved, channels), sampleRate, error);
    return AudioClip(
        std::make_shared<const Data>(Data{std::move(name), std::move(samples), {}, 0, 0}));
}

AudioClip AudioClip::Tone(std::string name, double frequency, double seconds, float amplitude) {
    // Half a second gives 24000 frames; a negative length gives none.
    const auto frames = static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate);
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        mono[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency *
                                                          static_cast<double>(i) / kSampleRate));
    }
    return FromSamples(std::move(name), mono, 1, kSampleRate);
}

}  // namespace engine
