// The loading bar: it fills at its speed, then hides, brings the music in and
// asks for the privacy consent.
#include <gtest/gtest.h>

#include "platform/headless/MemorySettingsStore.h"
#include "shell/ShellScene.h"

using namespace shell_test;

namespace {

struct LoadingPanelTest : ::testing::Test {
    headless::MemorySettingsStore store;
};

TEST_F(LoadingPanelTest, TheBarFillsOverItsRangeOverTheSpeedThenTheMusicComesIn) {
    GameRun run(store);
    run.stepper.RunSeconds(1);
    EXPECT_NEAR(run.bar->value(), 0.5f, 0.02f);
    EXPECT_TRUE(run.Active("LoadingPanel"));
    EXPECT_TRUE(run.sound->_music->mute());
    EXPECT_FALSE(run.Active("PrivacyPolicyPanel"));

    run.stepper.RunSeconds(0.9);
    EXPECT_TRUE(run.Active("LoadingPanel"));
    run.stepper.RunSeconds(0.2);
    EXPECT_FALSE(run.Active("LoadingPanel"));
    EXPECT_FALSE(run.sound->_music->mute());
    EXPECT_TRUE(run.Active("PrivacyPolicyPanel"));
    EXPECT_EQ(run.loading->TimerLoading(), 0.0f);
}

TEST_F(LoadingPanelTest, ShownAgainTheBarStartsFromZero) {
    GameRun run(store);
    run.stepper.RunSeconds(2.1);
    ASSERT_FALSE(run.Active("LoadingPanel"));
    run.start->ClosePolicyPanel();
    run.sound->_music->SetMute(true);

    run.Object("LoadingPanel").SetActive(true);
    run.stepper.RunSeconds(1.9);
    EXPECT_TRUE(run.Active("LoadingPanel"));
    EXPECT_NEAR(run.bar->value(), 0.95f, 0.02f);
    run.stepper.RunSeconds(0.2);
    EXPECT_FALSE(run.Active("LoadingPanel"));
    EXPECT_FALSE(run.sound->_music->mute());
    EXPECT_FALSE(run.Active("PrivacyPolicyPanel")) << "accepted meanwhile";
}

TEST_F(LoadingPanelTest, TheSlidersOwnRangeAndAZeroSpeed) {
    {
        // From 2 to 5 at half a unit a second: the bar sits at its minimum
        // until the value passes it, and is full after 10 seconds.
        GameRun run(store);
        run.bar->SetMinValue(2);
        run.bar->SetMaxValue(5);
        run.stepper.RunSeconds(9.9);
        EXPECT_TRUE(run.Active("LoadingPanel"));
        run.stepper.RunSeconds(0.2);
        EXPECT_FALSE(run.Active("LoadingPanel"));
    }
    {
        GameRun run(store);
        run.loading->_speedBoostLoading = 0;
        run.stepper.RunSeconds(60);
        EXPECT_TRUE(run.Active("LoadingPanel"));
        EXPECT_TRUE(run.sound->_music->mute());
        EXPECT_FALSE(run.Active("PrivacyPolicyPanel"));
    }
}

}  // namespace
