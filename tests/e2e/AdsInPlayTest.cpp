// The real program with its demo ad network, headless, as a child plays:
// a photo holds the game at the full canvas and none of the ads, and a
// rewarded unlock plays out the same way in every run.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "E2eSupport.h"

namespace e2e {
namespace {

// The ads quick, and no more-games feed (nothing from the network).
constexpr std::string_view kConfig =
    "[demo_ads]\n"
    "load_delay = 0.5\n"
    "rewarded_seconds = 1.0\n"
    "[promo]\n"
    "feed_url = \"\"\n";

// The demo banner's blue, as it draws.
const Rgb kBannerBlue{41, 115, 217};

int BannerPixels(const Picture& picture, int rows) {
    int n = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            n += Distance(picture.At(x, y), kBannerBlue) < 40;
        }
    }
    return n;
}

TEST(AdsInPlayTest, APhotoInASmallWindowIsTheWholeCanvasWithoutTheBanner) {
    TempFolder dir;
    dir.Write("ads.toml", std::string(kConfig));
    dir.Write("photo.script", std::string(kEnterSalon) +
                                  "tap FotoButton\n"
                                  "wait 1\n"
                                  "screenshot shown.png\n"
                                  "tap TakeScreenshotButton\n"
                                  "wait 1.5\n");
    const Finished run =
        RunGame(dir.path(), "photo",
                {"--headless", "--size", "540x960", "--config", "ads.toml", "--data-dir", "data",
                 "--pictures-dir", "pictures", "--script", "photo.script"});
    ASSERT_EQ(run.status, 0) << Describe(run);

    // The banner is up on the screen: a strip across the top.
    const Picture shown = ReadPicture(dir / "shown.png");
    ASSERT_EQ(shown.width(), 540);
    EXPECT_GT(BannerPixels(shown, 60), 540 * 40) << "no banner on the screen";

    std::vector<fs::path> photos;
    for (const auto& entry : fs::directory_iterator(dir / "pictures")) {
        photos.push_back(entry.path());
    }
    ASSERT_EQ(photos.size(), 1u);
    const Picture photo = ReadPicture(photos[0]);
    EXPECT_EQ(photo.width(), 1080);
    EXPECT_EQ(photo.height(), 1920);
    EXPECT_EQ(BannerPixels(photo, 300), 0) << "the banner is in the photo";
}

// Twenty runs of one script that unlocks a rewarded colour: the same state
// dumps and the same log, byte for byte, every time.
TEST(AdsInPlayTest, TwentyHeadlessRunsOfARewardedUnlockAreTheSame) {
    TempFolder dir;
    const std::string script = std::string(kEnterSalon) +
                               "swipe forward\n"
                               "wait 0.8\n"
                               "tap BlushButton\n"
                               "wait 0.5\n"
                               "tap UpperPageButton\n"
                               "wait 0.5\n"
                               "tap UpperPageButton\n"
                               "wait 0.5\n"
                               "tap Blush12Button\n"
                               "wait 0.3\n"
                               "tap RewardCardPlayButton\n"
                               "wait 1.5\n"
                               "tap DemoAd/CloseButton\n"
                               "wait 2.5\n"
                               "dump unlocked.json\n"
                               "tap Blush12Button\n"
                               "wait 0.2\n"
                               "dump picked.json\n";
    constexpr int kRuns = 20;
    std::vector<std::unique_ptr<Child>> children;
    for (int i = 0; i < kRuns; ++i) {
        const fs::path folder = dir / ("run" + std::to_string(i));
        fs::create_directories(folder);
        std::ofstream(folder / "ads.toml") << kConfig;
        std::ofstream(folder / "unlock.script") << script;
        children.push_back(std::make_unique<Child>(
            std::vector<std::string>{SALON_BINARY, "--headless", "--config", "ads.toml",
                                     "--data-dir", "data", "--pictures-dir", "pictures", "--script",
                                     "unlock.script", "--log", "game.log"},
            folder, "run"));
    }
    std::string firstUnlocked, firstPicked, firstLog;
    for (int i = 0; i < kRuns; ++i) {
        const Finished run = children[i]->Wait(Patience(60));
        ASSERT_EQ(run.status, 0) << "run " << i << ": " << Describe(run);
        const fs::path folder = dir / ("run" + std::to_string(i));
        const std::string unlocked = ReadText(folder / "unlocked.json");
        const std::string picked = ReadText(folder / "picked.json");
        const std::string log = ReadText(folder / "game.log");
        if (i == 0) {
            // The colour did unlock and was picked at once, and the second
            // tap picked it again.
            EXPECT_TRUE(Contains(log, "Am asteptat2 sec pt BlushNumber")) << log;
            const Json atOnce = ReadJson(folder / "unlocked.json");
            EXPECT_EQ(Property(atOnce, "Blush12Button", "BlushNumber", "IsChangingThisBlush"),
                      true);
            const Json state = ReadJson(folder / "picked.json");
            EXPECT_EQ(Property(state, "Blush12Button", "BlushNumber", "VideoLocked"), false);
            EXPECT_EQ(Property(state, "Blush12Button", "BlushNumber", "IsChangingThisBlush"), true);
            firstUnlocked = unlocked;
            firstPicked = picked;
            firstLog = log;
            continue;
        }
        EXPECT_EQ(unlocked, firstUnlocked) << "run " << i << " differs from run 0";
        EXPECT_EQ(picked, firstPicked) << "run " << i << " differs from run 0";
        EXPECT_EQ(log, firstLog) << "run " << i << " differs from run 0";
    }
}

}  // namespace
}  // namespace e2e
