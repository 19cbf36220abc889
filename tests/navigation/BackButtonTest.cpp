// The finish page's back button: the way back to table page 7, and swiping
// at once again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/FinishPageFixture.h"

using nav_test::FinishScene;
using Strings = std::vector<std::string>;

namespace {

TEST(BackButtonTest, BackBringsTheLastTablePageAndSwipingBack) {
    FinishScene s;
    s.StartPlaying();
    s.nav->SetPage(7);
    s.SwipeForward();  // the finish page
    s.framesButton->Click();
    // Two seconds at 60 frames a second, so the finish page has settled before the histories are
    // emptied.
    s.Step(120);
    s.ClearClips();
    // What the back button must leave alone.
    s.table->BrushUp(game::Brush::Blush) = true;
    s.salon->SetIsChanging(game::Category::Hair, true);
    s.menu->_openMenu = false;
    const std::size_t mark = s.Sounds().size();

    // The second press comes when the page is already left: it must play everything once more and
    // leave the same state.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        s.back->Back();
        auto expect = [&](const engine::Animation& a, const std::string& clip) {
            // Histories add up over the presses, so after press 2 each holds the same clip twice
            // and nothing else.
            EXPECT_EQ(a.history(), Strings(static_cast<std::size_t>(press), clip));
        };
        expect(*s.nav->_girlPosition, "GirlMovementLeft");
        expect(*s.sideButtons->GetComponent<engine::Animation>(), "PickMenuAnimation");
        expect(*s.nav->_swipeAnimator, "Page8BackwardAnimation");
        expect(*s.nav->_finishAnimator, "FinishBackUiAnimation");
        expect(*s.nav->_backMenuButtonsAnimation, "VisibleButtons");
        EXPECT_EQ(s.SoundsSince(mark), Strings(static_cast<std::size_t>(press), "FinishButtons"));
        EXPECT_TRUE(s.nav->_switchPage);
        EXPECT_FALSE(s.framesContainer->activeSelf());
        EXPECT_EQ(s.nav->Page(), 7);
        EXPECT_TRUE(s.table->BrushUp(game::Brush::Blush));
        EXPECT_TRUE(s.salon->IsChanging(game::Category::Hair));
        EXPECT_FALSE(s.menu->_openMenu);
        EXPECT_TRUE(s.menu->_openMenuAnimation->history().empty());
        // The one click on the frames button set the counter to 1; going back hides the container
        // but does not reset it.
        EXPECT_EQ(s.frames->_frameNumber, 1);
    }

    // No frame is stepped after Back, so swiping must be unlocked within the call itself. The
    // clip's number is one more than the page arrived at: Page7 leads to page 6.
    s.SwipeBackward();  // at once, from table page 7
    EXPECT_EQ(s.nav->Page(), 6);
    EXPECT_EQ(s.nav->_swipeAnimator->history().back(), "Page7BackwardAnimation");
    EXPECT_EQ(s.MissingClips(), Strings{});
}

}  // namespace
