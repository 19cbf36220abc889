#include "platform/audio/AudioClip.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 768000;

// Interleaved frames of any channel count -> interleaved stereo at the same
// rate. Non-finite samples (a damaged float file) become silence, so one bad
// sample cannot poison the whole mix.
std::vector<float> ToStereo(std::span<const float> in, int channels) {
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

// Stereo at `rate` -> stereo at the mixer's rate, through libsamplerate's
// band-limited sinc converter (no aliasing when a 96 kHz file comes down).
// Its fastest setting: about 5 ms per second of stereo sound on a desktop,
// clean enough for the game's effects and music. Files already at 48 kHz
// skip this. Empty on failure, with the reason in `error`.
std::vector<float> Resample(std::vector<float> stereo, int rate, std::string& error) {
    if (rate == AudioClip::kSampleRate || stereo.empty()) {
        return stereo;
    }
    const double ratio = static_cast<double>(AudioClip::kSampleRate) / rate;
    const long inFrames = static_cast<long>(stereo.size() / 2);
    std::vector<float> out(static_cast<std::size_t>(std::ceil(inFrames * ratio) + 16) * 2);
    SRC_DATA data{};
    data.data_in = stereo.data();
    data.input_frames = inFrames;
    data.data_out = out.data();
    data.output_frames = static_cast<long>(out.size() / 2);
    data.src_ratio = ratio;
    const int rc = src_simple(&data, SRC_SINC_FASTEST, 2);
    if (rc != 0) {
        error = src_strerror(rc);
        return {};
    }
    out.resize(static_cast<std::size_t>(data.output_frames_gen) * 2);
    return out;
}

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

}  // namespace

const std::string& AudioClip::name() const {
    static const std::string kNoName;
    return data_ ? data_->name : kNoName;
}

std::size_t AudioClip::frames() const {
    if (!data_) {
        return 0;
    }
    return data_->file.empty() ? data_->samples.size() / kChannels : data_->fileFrames;
}

AudioClip AudioClip::Stream(const std::filesystem::path& path, Log& log) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file || info.samplerate != kSampleRate || info.channels < 1 || info.channels > 2 ||
        info.frames <= 0) {
        return Load(path, log);  // says why it cannot be read, or converts it whole
    }
    Data data{path.stem().string(), {}, path, static_cast<std::size_t>(info.frames), info.channels};
    return AudioClip(std::make_shared<const Data>(std::move(data)));
}

std::unique_ptr<AudioClip::Reader> AudioClip::Reader::Open(const Data& clip) {
    SF_INFO info{};
    SNDFILE* file = sf_open(clip.file.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return nullptr;
    }
    if (info.channels != clip.fileChannels) {
        sf_close(file);
        return nullptr;
    }
    return std::unique_ptr<Reader>(new Reader(file, info.channels));
}

AudioClip::Reader::Reader(void* file, int channels)
    : file_(file),
      channels_(channels),
      raw_(kBlockFrames * static_cast<std::size_t>(channels)),
      stereo_(kBlockFrames * kChannels) {}

AudioClip::Reader::~Reader() {
    sf_close(static_cast<SNDFILE*>(file_));
}

std::span<const float> AudioClip::Reader::Next(std::size_t frames) {
    const sf_count_t want = static_cast<sf_count_t>(std::min(frames, kBlockFrames));
    const sf_count_t got = sf_readf_float(static_cast<SNDFILE*>(file_), raw_.data(), want);
    if (got <= 0) {
        return {};
    }
    const auto n = static_cast<std::size_t>(got);
    for (std::size_t f = 0; f < n; ++f) {
        const float* in = raw_.data() + f * static_cast<std::size_t>(channels_);
        stereo_[2 * f] = in[0];
        stereo_[2 * f + 1] = in[channels_ - 1];
    }
    return {stereo_.data(), n * kChannels};
}

void AudioClip::Reader::Rewind() {
    sf_seek(static_cast<SNDFILE*>(file_), 0, SEEK_SET);
}

std::span<const float> AudioClip::samples() const {
    return data_ ? std::span<const float>(data_->samples) : std::span<const float>();
}

AudioClip AudioClip::Load(const std::filesystem::path& path, Log& log) {
    std::string name = path.stem().string();
    const auto failed = [&](const std::string& why) {
        log.Write("Audio clip " + path.string() + " could not be loaded: " + why);
        return AudioClip(std::make_shared<const Data>(Data{std::move(name), {}, {}, 0, 0}));
    };

    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        return failed(sf_strerror(nullptr));
    }
    if (info.channels < 1 || info.samplerate < kMinRate || info.samplerate > kMaxRate) {
        return failed("unsupported format (" + std::to_string(info.channels) + " channels at " +
                      std::to_string(info.samplerate) + " Hz)");
    }

    // Read in blocks until the end rather than trusting the frame count in
    // the header, which a damaged file may overstate.
    constexpr sf_count_t kBlock = 4096;
    std::vector<float> raw;
    std::vector<float> block(static_cast<std::size_t>(kBlock * info.channels));
    for (;;) {
        const sf_count_t got = sf_readf_float(file.get(), block.data(), kBlock);
        if (got <= 0) {
            break;
        }
        raw.insert(raw.end(), block.begin(), block.begin() + got * info.channels);
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        return failed(sf_strerror(file.get()));
    }
    if (raw.empty()) {
        return failed("the file holds no sound");
    }

    std::string error;
    std::vector<float> samples = Resample(ToStereo(raw, info.channels), info.samplerate, error);
    if (samples.empty()) {
        return failed("resampling failed: " + error);
    }
    return AudioClip(
        std::make_shared<const Data>(Data{std::move(name), std::move(samples), {}, 0, 0}));
}

AudioClip AudioClip::FromSamples(std::string name, std::span<const float> interleaved, int channels,
                                 int sampleRate) {
    if (channels < 1 || sampleRate < kMinRate || sampleRate > kMaxRate) {
        return AudioClip(std::make_shared<const Data>(Data{std::move(name), {}, {}, 0, 0}));
    }
    std::string error;
    std::vector<float> samples = Resample(ToStereo(interleaved, channels), sampleRate, error);
    return AudioClip(
        std::make_shared<const Data>(Data{std::move(name), std::move(samples), {}, 0, 0}));
}

AudioClip AudioClip::Tone(std::string name, double frequency, double seconds, float amplitude) {
    const auto frames = static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate);
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        mono[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency *
                                                          static_cast<double>(i) / kSampleRate));
    }
    return FromSamples(std::move(name), mono, 1, kSampleRate);
}

}  // namespace engine
