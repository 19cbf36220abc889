/*
 * Decodes Ogg Vorbis files to interleaved float frames and converts stereo samples to the mixer's
 * rate. SoundFile::Open hands out a reader only after the decoder has accepted the file, so
 * channels, rate and length are settled before the first Read. Each Read goes on from the
 * decoder's current position, and Rewind moves that back to the start. Opening and resampling
 * report failure through the caller's string, while a reader keeps the reason for a failed read
 * itself.
 */
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundFile.h"

namespace engine {

namespace {

std::string VorbisError(int code) {
    switch (code) {
        case OV_EREAD:
            return "the file could not be read";
        case OV_ENOTVORBIS:
            return "not an Ogg Vorbis file";
        case OV_EVERSION:
            return "an Ogg Vorbis version this decoder does not know";
        case OV_EBADHEADER:
            return "a damaged Ogg Vorbis header";
        case OV_EBADLINK:
        case OV_EINVAL:
            return "a damaged Ogg Vorbis stream";
        default:
            return "Ogg Vorbis error " + std::to_string(code);
    }
}

// Holds one open decoder and the format found on opening. Later blocks are checked against that
// format, so a caller can size its buffer once from channels().
class VorbisSoundFile : public SoundFile {
  public:
    VorbisSoundFile() = default;
    ~VorbisSoundFile() override { ov_clear(&file_); }
    // The decoder state owns memory and an open file, which two copies would both release.
    VorbisSoundFile(const VorbisSoundFile&) = delete;
    VorbisSoundFile& operator=(const VorbisSoundFile&) = delete;

    // Zero, or libvorbisfile's error code.
    int Open(const std::filesystem::path& path) {
        const int rc = ov_fopen(path.c_str(), &file_);
        if (rc == 0) {
            const vorbis_info* info = ov_info(&file_, -1);
            channels_ = info->channels;
            rate_ = static_cast<int>(info->rate);
            const ogg_int64_t total = ov_pcm_total(&file_, -1);
            // For a stream that cannot seek, ov_pcm_total returns a negative code, stored here as
            // 0 for an unknown length.
            frames_ = total > 0 ? total : 0;
        }
        return rc;
    }

    int channels() const override { return channels_; }
    int sampleRate() const override { return rate_; }
    std::int64_t frames() const override { return frames_; }

    std::size_t Read(float* out, std::size_t count) override {
        std::size_t done = 0;
        // The decoder may return fewer frames than asked for, so the loop goes on until the
        // request is filled, the sound ends or an error occurs.
        while (done < count) {
            // These per-channel buffers belong to the decoder and are good only until its next
            // call, so the samples are copied out in the same pass.
            float** planes = nullptr;
            int section = 0;
            const long got =
                ov_read_float(&file_, &planes, static_cast<int>(count - done), &section);
            if (got == OV_HOLE) {
                continue;  // a gap in the data: the decoder picks up after it
            }
            if (got < 0) {
                // Frames gathered before the error are still returned, so a non-zero count can
                // come with an error set.
                error_ = VorbisError(static_cast<int>(got));
                break;
            }
            if (got == 0) {
                break;
            }
            // A chained file whose later part has other channels or another
            // rate cannot be read as one sound.
            const vorbis_info* info = ov_info(&file_, section);
            if (info == nullptr || info->channels != channels_ || info->rate != rate_) {
                error_ = "the file's parts differ in channels or rate";
                break;
            }
            for (long f = 0; f < got; ++f) {
                for (int c = 0; c < channels_; ++c) {
                    // With 576 stereo frames already done, the first new frame's right sample goes
                    // to out[1153].
                    out[(done + static_cast<std::size_t>(f)) * static_cast<std::size_t>(channels_) +
                        static_cast<std::size_t>(c)] = planes[c][f];
                }
            }
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

    bool Rewind() override { return ov_pcm_seek(&file_, 0) == 0; }
    std::string error() const override { return error_; }

  private:
    // Zeroed so that ov_clear in the destructor has nothing to release if the file could not be
    // opened.
    OggVorbis_File file_{};
    int channels_ = 0;
    int rate_ = 0;
    std::int64_t frames_ = 0;
    std::string error_;
};

}  // namespace

std::unique_ptr<SoundFile> SoundFile::Open(const std::filesystem::path& path, std::string& error) {
    // libvorbisfile says only "could not be read" of a missing file.
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (probe == nullptr) {
        error = std::strerror(errno);
        return nullptr;
    }
    std::fclose(probe);
    auto file = std::make_unique<VorbisSoundFile>();
    if (const int rc = file->Open(path); rc != 0) {
        error = VorbisError(rc);
        return nullptr;
    }
    return file;
}

// Through SDL's own rate conversion (an audio stream), as SDL converts for a
// device that runs at another rate. The stream keeps back the last few
// hundred frames even when flushed, so the sound goes in followed by a tenth
// of a second of silence and comes out cut to its own length.
std::vector<float> ResampleStereo(std::vector<float> stereo, int rate, std::string& error) {
    // Empty input comes back empty with `error` untouched, which is not a failure.
    if (rate == AudioClip::kSampleRate || stereo.empty()) {
        return stereo;
    }
    const std::size_t frames = stereo.size() / AudioClip::kChannels;
    // Measured before the silence is appended: 22051 frames at 44100 Hz give 24001.09, rounded to
    // 24001 frames at 48000 Hz.
    const auto length = static_cast<std::size_t>(std::llround(
        static_cast<double>(frames) * AudioClip::kSampleRate / static_cast<double>(rate)));
    stereo.resize(stereo.size() + static_cast<std::size_t>(rate / 10) * AudioClip::kChannels, 0.0f);
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, AudioClip::kChannels, rate, AUDIO_F32SYS,
                           AudioClip::kChannels, AudioClip::kSampleRate);
    if (stream == nullptr) {
        error = SDL_GetError();
        return {};
    }
    std::vector<float> out;
    if (SDL_AudioStreamPut(stream, stereo.data(),
                           static_cast<int>(stereo.size() * sizeof(float))) != 0 ||
        SDL_AudioStreamFlush(stream) != 0) {
        error = SDL_GetError();
    } else {
        out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        const int got =
            SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(float)));
        if (got < 0) {
            error = SDL_GetError();
            out.clear();
        } else {
            // Rounds down to whole stereo frames, then cuts off the converted silence.
            out.resize(std::min(static_cast<std::size_t>(got) / sizeof(float) / 2 * 2,
                                length * AudioClip::kChannels));
        }
    }
    // Failures after the stream was created fall through to here instead of returning early, so it
    // is freed on those paths too.
    SDL_FreeAudioStream(stream);
    return out;
}

}  // namespace engine
