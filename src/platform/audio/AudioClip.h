#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Log;
class SoundFile;

// A sound, decoded once at load into the mixer's format: 32-bit float,
// 48 kHz, interleaved stereo. Copies share the samples, so a clip is cheap
// to hand around and a voice keeps its samples alive while it sounds even if
// the clip that started it is gone. A default clip is empty and silent.
class AudioClip {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    AudioClip() = default;

    // Reads a WAV, OGG (or any other file the build's decoder knows: see
    // SoundFile.h; the browser's reads Ogg Vorbis), converting the
    // rate and channels. A missing or unreadable file writes one log line and
    // gives an empty clip named after the file, so the game goes on silently.
    static AudioClip Load(const std::filesystem::path& path, Log& log);
    // A long sound (the music) read from its file as it plays, a block at a
    // time, instead of decoded whole: for a file at the mixer's rate, mono
    // or stereo. Any other file is loaded whole (Load); a missing or
    // unreadable one is a log line and an empty clip.
    static AudioClip Stream(const std::filesystem::path& path, Log& log);

    // A clip from samples made in code. `interleaved` holds `channels`
    // samples per frame at `sampleRate`; mono is played on both channels,
    // beyond two channels only the first two (front left and right) are kept.
    // Bad arguments (no channels, a rate outside 1 kHz..768 kHz) give an empty clip.
    static AudioClip FromSamples(std::string name, std::span<const float> interleaved, int channels,
                                 int sampleRate);

    // A sine tone, for generated sounds and tests.
    static AudioClip Tone(std::string name, double frequency, double seconds,
                          float amplitude = 0.5f);

    // The file name without its extension, or the name given.
    const std::string& name() const;
    // In seconds.
    double length() const { return static_cast<double>(frames()) / kSampleRate; }
    std::size_t frames() const;
    bool empty() const { return frames() == 0; }
    // Interleaved stereo at 48 kHz; none for a streamed clip.
    std::span<const float> samples() const;
    bool streamed() const { return data_ && !data_->file.empty(); }

    // True if both are the same loaded clip (or its copies).
    bool SameAs(const AudioClip& other) const { return data_ == other.data_; }

  private:
    friend class AudioMixer;
    struct Data {
        std::string name;
        std::vector<float> samples;
        // Streamed: the file, its frames (as its header says) and channels.
        std::filesystem::path file;
        std::size_t fileFrames = 0;
        int fileChannels = 0;
    };
    // A streamed clip's file open for one voice: reads stereo blocks from
    // where it is, and starts over.
    class Reader {
      public:
        static constexpr std::size_t kBlockFrames = 1024;
        // Null if the file cannot be opened any more.
        static std::unique_ptr<Reader> Open(const Data& clip);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        // Up to kBlockFrames stereo frames into the reader's block; 0 at the
        // end (or on a read error).
        std::span<const float> Next(std::size_t frames);
        void Rewind();

      private:
        Reader(std::unique_ptr<SoundFile> file, int channels);
        std::unique_ptr<SoundFile> file_;
        int channels_;
        std::vector<float> raw_, stereo_;
    };
    explicit AudioClip(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

    std::shared_ptr<const Data> data_;
};

}  // namespace engine
