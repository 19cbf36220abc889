/*
 * Reads sound files through libsndfile and converts stereo samples to the mixer's rate with
 * libsamplerate. Open() wraps the library's handle in an object that reads, rewinds and finally
 * closes it; ResampleStereo works on a whole sound in memory and is independent of any open file.
 */
#include <samplerate.h>
#include <sndfile.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundFile.h"

namespace engine {

namespace {

class SndfileSoundFile : public SoundFile {
  public:
    // Takes over the handle, which the destructor closes; copying is deleted because two owners
    // would close it twice.
    SndfileSoundFile(SNDFILE* file, const SF_INFO& info) : file_(file), info_(info) {}
    ~SndfileSoundFile() override { sf_close(file_); }
    SndfileSoundFile(const SndfileSoundFile&) = delete;
    SndfileSoundFile& operator=(const SndfileSoundFile&) = delete;

    int channels() const override { return info_.channels; }
    int sampleRate() const override { return info_.samplerate; }
    std::int64_t frames() const override { return info_.frames > 0 ? info_.frames : 0; }
    std::size_t Read(float* out, std::size_t count) override {
        const sf_count_t got = sf_readf_float(file_, out, static_cast<sf_count_t>(count));
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    bool Rewind() override { return sf_seek(file_, 0, SEEK_SET) == 0; }
    std::string error() const override {
        return sf_error(file_) != SF_ERR_NO_ERROR ? sf_strerror(file_) : std::string();
    }

  private:
    SNDFILE* file_;
    SF_INFO info_;
};

}  // namespace

std::unique_ptr<SoundFile> SoundFile::Open(const std::filesystem::path& path, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        // A failed open leaves no handle to ask, so the reason comes from the library's global
        // error, which a null handle selects.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    return std::make_unique<SndfileSoundFile>(file, info);
}

// Through libsamplerate's band-limited sinc converter (no aliasing when a
// 96 kHz file comes down). Its fastest setting: about 5 ms per second of
// stereo sound on a desktop, clean enough for the game's effects and music.
std::vector<float> ResampleStereo(std::vector<float> stereo, int rate, std::string& error) {
    // Returns the samples untouched and leaves `error` alone, so an empty result with no error
    // just means empty input.
    if (rate == AudioClip::kSampleRate || stereo.empty()) {
        return stereo;
    }
    const double ratio = static_cast<double>(AudioClip::kSampleRate) / rate;
    const long inFrames = static_cast<long>(stereo.size() / 2);
    // Room for the rounded-up length plus 16 spare frames, two floats each: 96000 frames at 96 kHz
    // have ratio 0.5, giving 48016 frames or 96032 floats.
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
    // The converter reports how many frames it really made; the unused rest would otherwise play
    // as silence at the end.
    out.resize(static_cast<std::size_t>(data.output_frames_gen) * 2);
    return out;
}

}  // namespace engine
