// Rewarded unlocks in the real game scene: the card asks before each video,
// only its play starts one, the next video is loaded as soon as one closes,
// and each item the reward unlocks is put on at once with its sound.
#include "GameSceneTest.h"
#include "accessories/AccessorySwapper.h"
#include "ads/AdsManager.h"
#include "platform/world/SpriteRenderer.h"

namespace content_test {
namespace {

std::size_t Shows(const engine::headless::ScriptedAdNetwork& network) {
    std::size_t n = 0;
    for (const auto& c : network.calls()) {
        n += c.type == engine::headless::AdCall::Type::Show ? 1 : 0;
    }
    return n;
}

TEST(RewardedUnlockTest, TwoLockedItemsInOneVisitAreEachUnlockedAndPutOn) {
    GameSceneRun run;
    run.EnterSalon();
    run.network.FlushEvents();
    auto crown = [&] {
        return run.Find("Crowns").GetComponent<engine::SpriteRenderer>()->sprite();
    };
    run.Tap("CrownsButton");
    run.stepper.Step(30);

    // Closed, the card leaves the item locked and starts nothing.
    run.Tap("Crowns6Button");
    ASSERT_TRUE(run.Find("RewardCard").activeSelf());
    run.Tap("RewardCardCloseButton");
    EXPECT_FALSE(run.Find("RewardCard").activeSelf());
    EXPECT_EQ(Shows(run.network), 0u);
    EXPECT_TRUE(run.Get<game::AccessorySwapper>("Crowns6Button").VideoLocked());

    for (const char* item : {"Crowns6Button", "Crowns5Button"}) {
        SCOPED_TRACE(item);
        auto& swapper = run.Get<game::AccessorySwapper>(item);
        ASSERT_TRUE(swapper.VideoLocked());
        run.network.FlushEvents();
        run.stepper.Step(2);
        ASSERT_TRUE(run.Get<game::AdsManager>("AdsManager").RewardedVideoReady())
            << "the next video is there for the next lock";
        const std::size_t shown = Shows(run.network);
        run.Tap(item);
        ASSERT_TRUE(run.Find("RewardCard").activeSelf());
        EXPECT_EQ(Shows(run.network), shown) << "the card asks first";
        run.mixer.TakePlayedClips();
        run.Tap("RewardCardPlayButton");
        EXPECT_EQ(Shows(run.network), shown + 1);
        run.network.FlushEvents();  // watched to the end, the reward earned
        run.stepper.RunSeconds(2.5);
        EXPECT_FALSE(swapper.VideoLocked());
        EXPECT_EQ(crown(), swapper._picture) << "put on at once";
        const auto sounds = run.mixer.TakePlayedClips();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "chose"), sounds.end());
    }
}

// A video that fails to load is asked for again, a few times, with longer
// waits between; then the game stops asking until the next play.
TEST(RewardedUnlockTest, AFailedLoadIsRetriedABoundedNumberOfTimes) {
    GameSceneRun run;
    run.network.settings().fill = false;
    run.EnterSalon();
    auto loads = [&] {
        std::size_t n = 0;
        for (const auto& c : run.network.calls()) {
            n +=
                c.type == engine::headless::AdCall::Type::Load && c.kind == engine::AdKind::Rewarded
                    ? 1
                    : 0;
        }
        return n;
    };
    for (int i = 0; i < 200; ++i) {
        run.network.FlushEvents();
        run.stepper.Step(60);
    }
    // At the start, at play, then five retries 2, 4, 8, 16 and 32 s apart.
    EXPECT_EQ(loads(), 7u);
    EXPECT_TRUE(run.engine.log().Contains(
        "The rewarded video could not be loaded; asking again at the next play"));
}

}  // namespace
}  // namespace content_test
