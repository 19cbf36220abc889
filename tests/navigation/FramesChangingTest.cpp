// The finish page's frames: one frame at a time, cycling, and the counter
// surviving the back button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/FinishPageFixture.h"

using nav_test::FinishScene;

namespace {

TEST(FramesChangingTest, TapsCycleThroughTheFramesOneAtATime) {
    FinishScene s;
    EXPECT_EQ(s.framesButton->listenerCount(), 1u);
    EXPECT_FALSE(s.frames->ChangeFrames());
    // Five taps over three frames go past the wrap: the fourth shows frame 0 again. Comparing the
    // whole list of visible frames also proves that the previous one was hidden.
    const std::vector<int> expected{0, 1, 2, 0, 1};
    for (std::size_t tap = 0; tap < expected.size(); ++tap) {
        s.framesButton->Click();
        EXPECT_TRUE(s.framesContainer->activeSelf());
        EXPECT_EQ(s.FramesShown(), std::vector<int>{expected[tap]}) << "tap " << tap + 1;
    }
    EXPECT_EQ(s.Sounds(), std::vector<std::string>(5, "FinishButtons"));
    EXPECT_TRUE(s.frames->ChangeFrames());
}

TEST(FramesChangingTest, TheCycleGoesOnAfterTheBackButton) {
    FinishScene s;
    s.framesButton->Click();
    s.framesButton->Click();  // frame 1
    s.back->Back();
    EXPECT_FALSE(s.framesContainer->activeSelf());
    EXPECT_TRUE(s.FramesShown().empty());
    s.framesButton->Click();
    // Two taps showed frames 0 and 1, and going back hid only the container, so the third tap
    // shows 2 and the fourth wraps to 0.
    EXPECT_EQ(s.FramesShown(), std::vector<int>{2});
    s.framesButton->Click();
    EXPECT_EQ(s.FramesShown(), std::vector<int>{0});
}

TEST(FramesChangingTest, WithoutFramesTheButtonSaysSoAndShowsNone) {
    FinishScene s;
    // With an empty list there is no next index to wrap to, so the click must leave the counter at
    // 0 and only log a line.
    s.frames->_frame.clear();
    s.framesButton->Click();
    EXPECT_TRUE(s.engine.log().Contains("FramesChanging: no frames to show"));
    EXPECT_EQ(s.frames->_frameNumber, 0);
}

}  // namespace
