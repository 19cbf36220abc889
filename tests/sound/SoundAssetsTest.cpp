// The game's committed sounds load as real, audible clips, all at one
// loudness, and the music does not repeat itself within a minute.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "support/RunShell.h"

namespace {

const std::filesystem::path kFolder = std::filesystem::path(SALON_SOURCE_DIR) / "assets" / "sounds";

// The loudness every file is made at (assets/generate-sounds.sh), in LUFS.
constexpr double kTargetLufs = -18;

TEST(SoundAssetsTest, EveryCatalogueSoundTheMusicTheBrushAndThePhotosFailureLoad) {
    engine::Log log;
    struct Expect {
        const char* file;
        double minSeconds, maxSeconds;
    } sounds[] = {{"play", 0.1, 1},     {"swipe", 0.1, 1},  {"menu", 0.05, 1}, {"select", 0.05, 1},
                  {"chose", 0.1, 1},    {"finish", 0.1, 1}, {"side", 0.05, 1}, {"wow", 0.2, 2},
                  {"perfect", 0.2, 2},  {"sonice", 0.2, 2}, {"foto", 0.1, 1},  {"oops", 0.3, 1},
                  {"remove", 0.2, 1.5}, {"chimes", 0.5, 2}, {"video", 5, 15},  {"music", 60, 120},
                  {"brush", 0.5, 5}};
    for (const Expect& s : sounds) {
        const engine::AudioClip clip =
            engine::AudioClip::Load(kFolder / (std::string(s.file) + ".ogg"), log);
        ASSERT_FALSE(clip.empty()) << s.file;
        EXPECT_GE(clip.length(), s.minSeconds) << s.file;
        EXPECT_LE(clip.length(), s.maxSeconds) << s.file;
        float peak = 0;
        for (float v : clip.samples())
            peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.1f) << s.file << " is too quiet to hear";
        EXPECT_LE(peak, 1.0f) << s.file;
    }
    EXPECT_TRUE(log.Lines().empty());
}

struct Loudness {
    double integrated = 0;  // LUFS
    double truePeak = 0;    // dBTP
};

// ffmpeg's EBU R128 measure of a file. Its blocks are 400 ms long, so a
// sound shorter than three seconds is measured as heard played back to back
// (whole repetitions, at least six seconds), as the generator does.
std::optional<Loudness> Measure(const std::filesystem::path& file, double seconds) {
    const int repetitions = seconds < 3 ? static_cast<int>(6 / seconds) + 1 : 1;
    const testsupport::Outcome run = testsupport::RunShell(
        "ffmpeg -hide_banner -nostats -stream_loop " + std::to_string(repetitions - 1) + " -i '" +
        file.string() + "' -af ebur128=peak=true -f null -");
    if (run.status != 0) {
        return std::nullopt;
    }
    // The summary at the end: "    I:         -18.0 LUFS" ... "    Peak:       -4.5 dBFS".
    std::optional<double> integrated, peak;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        double value = 0;
        if (std::sscanf(line.c_str(), " I: %lf LUFS", &value) == 1) {
            integrated = value;
        } else if (std::sscanf(line.c_str(), " Peak: %lf", &value) == 1) {
            peak = value;
        }
    }
    if (!integrated || !peak) {
        return std::nullopt;
    }
    return Loudness{*integrated, *peak};
}

TEST(SoundAssetsTest, EverySoundFileIsWithinOneLoudnessUnitOfTheTarget) {
    if (testsupport::RunShell("command -v ffmpeg").status != 0) {
        GTEST_SKIP() << "ffmpeg is not installed: the sounds' loudness is not measured";
    }
    engine::Log log;
    int measured = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
        if (entry.path().extension() != ".ogg") {
            continue;
        }
        const engine::AudioClip clip = engine::AudioClip::Load(entry.path(), log);
        ASSERT_FALSE(clip.empty()) << entry.path();
        const std::optional<Loudness> l = Measure(entry.path(), clip.length());
        ASSERT_TRUE(l.has_value()) << "ffmpeg could not measure " << entry.path();
        const std::string name = entry.path().filename().string();
        std::printf("%-12s %6.1f LUFS, true peak %5.1f dBTP\n", name.c_str(), l->integrated,
                    l->truePeak);
        EXPECT_NEAR(l->integrated, kTargetLufs, 1.0) << name;
        EXPECT_LE(l->truePeak, -1.0) << name << " is near clipping";
        ++measured;
    }
    EXPECT_EQ(measured, 17)
        << "the fourteen catalogue sounds, the photo's failure, the music and the brush";
}

constexpr std::size_t kCoarseRate = 4000;

// Mono at 4 kHz (means of 12 samples), differenced so that the tune counts
// more than the bass and the pad: what tells one phrase from another.
std::vector<float> Coarse(const engine::AudioClip& clip) {
    constexpr std::size_t kStep = engine::AudioClip::kSampleRate / kCoarseRate;
    const std::span<const float> s = clip.samples();
    std::vector<float> out;
    float last = 0;
    for (std::size_t f = 0; f + kStep <= clip.frames(); f += kStep) {
        float sum = 0;
        for (std::size_t i = f; i < f + kStep; ++i)
            sum += s[2 * i] + s[2 * i + 1];
        const float mean = sum / (2 * kStep);
        out.push_back(mean - last);
        last = mean;
    }
    return out;
}

// The start times (seconds) of the first pair of four-second stretches, at
// quarter-second steps, that sound alike (normalised correlation over 0.9).
std::optional<std::pair<double, double>> FirstRepeat(const std::vector<float>& coarse) {
    constexpr std::size_t kRate = kCoarseRate, kWindow = 4 * kRate, kHop = kRate / 4;
    std::vector<std::vector<float>> windows;
    for (std::size_t start = 0; start + kWindow <= coarse.size(); start += kHop) {
        std::vector<float> w(coarse.begin() + static_cast<long>(start),
                             coarse.begin() + static_cast<long>(start + kWindow));
        double mean = 0, energy = 0;
        for (float v : w)
            mean += v;
        mean /= kWindow;
        for (float& v : w) {
            v -= static_cast<float>(mean);
            energy += double(v) * v;
        }
        const float scale = energy > 0 ? static_cast<float>(1 / std::sqrt(energy)) : 0.0f;
        for (float& v : w)
            v *= scale;
        windows.push_back(std::move(w));
    }
    for (std::size_t a = 0; a < windows.size(); ++a) {
        // Overlapping stretches are alike by sharing samples: compare only
        // those at least a window apart.
        for (std::size_t b = a + kWindow / kHop; b < windows.size(); ++b) {
            float dot = 0;
            for (std::size_t i = 0; i < kWindow; ++i)
                dot += windows[a][i] * windows[b][i];
            if (dot > 0.9f) {
                return std::pair{double(a * kHop) / kRate, double(b * kHop) / kRate};
            }
        }
    }
    return std::nullopt;
}

TEST(SoundAssetsTest, TheMusicDoesNotRepeatWithinAMinute) {
    engine::Log log;
    const engine::AudioClip music = engine::AudioClip::Load(kFolder / "music.ogg", log);
    ASSERT_GE(music.length(), 60.0) << "a looped track shorter than a minute repeats within one";
    const std::vector<float> coarse = Coarse(music);
    const auto repeat = FirstRepeat(coarse);
    EXPECT_FALSE(repeat.has_value())
        << "the stretch at " << repeat->first << " s comes back at " << repeat->second << " s";

    // The check finds a repeat where there is one: the track's first sixteen
    // seconds played four times over.
    std::vector<float> looped;
    const std::size_t bar = 16 * kCoarseRate;
    for (int i = 0; i < 4; ++i)
        looped.insert(looped.end(), coarse.begin(), coarse.begin() + bar);
    EXPECT_TRUE(FirstRepeat(looped).has_value());
}

}  // namespace
