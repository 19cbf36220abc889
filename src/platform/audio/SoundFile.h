#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The clips' decoding seam: a sound file open for reading, as interleaved
// 32-bit float frames at the file's own rate and channel count, and the
// conversion of stereo samples to the mixer's rate. libvorbisfile reads the
// game's Ogg Vorbis files and SDL's audio streams convert rates
// (SoundFileVorbis.cpp), on the desktop and in the browser alike.
class SoundFile {
  public:
    // Null, with the reason in `error`, if the file cannot be opened or is
    // not a sound this build reads.
    static std::unique_ptr<SoundFile> Open(const std::filesystem::path& path, std::string& error);
    virtual ~SoundFile() = default;

    virtual int channels() const = 0;
    virtual int sampleRate() const = 0;
    // The length as the file's header states it (a damaged file may
    // overstate it); 0 when unknown.
    virtual std::int64_t frames() const = 0;
    // Up to `count` frames into `out` (room for count * channels() floats);
    // 0 at the end or on a read error (see error()).
    virtual std::size_t Read(float* out, std::size_t count) = 0;
    // Back to the first frame; false if the file cannot seek.
    virtual bool Rewind() = 0;
    // Why the last read failed; empty when none did.
    virtual std::string error() const = 0;
};

// Interleaved stereo at `rate` to interleaved stereo at the mixer's rate
// (AudioClip::kSampleRate). Empty on failure, with the reason in `error`.
std::vector<float> ResampleStereo(std::vector<float> stereo, int rate, std::string& error);

}  // namespace engine
