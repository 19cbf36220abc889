// The game's committed sounds load as real, audible clips.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace {

TEST(SoundAssetsTest, EveryCatalogueSoundAndTheMusicLoad) {
    const std::filesystem::path folder =
        std::filesystem::path(SALON_SOURCE_DIR) / "assets" / "sounds";
    engine::Log log;
    struct Expect {
        const char* file;
        double minSeconds, maxSeconds;
    } sounds[] = {{"play", 0.1, 1},    {"swipe", 0.1, 1},  {"menu", 0.05, 1}, {"select", 0.05, 1},
                  {"chose", 0.1, 1},   {"finish", 0.1, 1}, {"side", 0.05, 1}, {"wow", 0.2, 2},
                  {"perfect", 0.2, 2}, {"sonice", 0.2, 2}, {"foto", 0.1, 1},  {"remove", 0.2, 1.5},
                  {"chimes", 0.5, 2},  {"video", 5, 15},   {"music", 10, 60}};
    for (const Expect& s : sounds) {
        const engine::AudioClip clip =
            engine::AudioClip::Load(folder / (std::string(s.file) + ".ogg"), log);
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

}  // namespace
