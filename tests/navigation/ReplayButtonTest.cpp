// The replay button: the first raised brush goes down, then 0.8 s later (or
// at once with none raised) the table slides back to page 0 and the makeup
// comes off; play goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/RestartFixture.h"

using nav_test::kBlush;
using nav_test::kBrushes;
using nav_test::kGlitter;
using nav_test::kLipstick;
using nav_test::RestartScene;
using Strings = std::vector<std::string>;

namespace {

TEST(ReplayButtonTest, WithARaisedBrushItGoesDownAndTheMakeupComesOffLater) {
    RestartScene s;
    s.StartPlaying();
    s.nav->SetPage(2);
    s.MakeUp();
    s.table->BrushUp(kBrushes[kBlush].brush) = true;
    s.table->BrushUp(kBrushes[kLipstick].brush) = true;
    s.salon->SetIsChanging(game::Category::Blush, true);
    const std::size_t mark = s.Sounds().size();

    s.replayButton->Click();

    EXPECT_EQ(s.BrushClips(kBrushes[kBlush]), Strings{"BlushBrushDownAnimation"});
    EXPECT_FALSE(s.table->BrushUp(kBrushes[kBlush].brush));
    EXPECT_TRUE(s.table->BrushUp(kBrushes[kLipstick].brush)) << "only the first raised brush";
    EXPECT_TRUE(s.SoundsSince(mark).empty());
    s.Step(47);
    EXPECT_TRUE(s.SoundsSince(mark).empty());
    s.ExpectClean(false);
    EXPECT_EQ(s.nav->Page(), 2);
    s.Step(1);  // 0.8 s
    EXPECT_EQ(s.SoundsSince(mark), Strings{"Remove"});
    EXPECT_EQ(s.replay->_replayPagesAnimator->history(), Strings{"Page3ReplayAnimation"});
    EXPECT_EQ(s.nav->Page(), 0);
    s.Step();
    s.ExpectClean(true);
    // Play goes on; the blush's list is not page 0's, so it closed.
    EXPECT_TRUE(s.nav->GameStarted());
    EXPECT_FALSE(s.salon->IsChanging(game::Category::Blush));
    EXPECT_TRUE(s.BannerUp());
    EXPECT_TRUE(s.menuButton->enabled());
    EXPECT_EQ(s.MissingClips(), Strings{});
}

TEST(ReplayButtonTest, WithNoBrushRaisedItReplaysAtOnceAndIgnoresTheMenuLock) {
    RestartScene s;
    s.StartPlaying();
    s.MakeUp();
    s.table->BrushUp(kBrushes[kGlitter].brush) = true;  // not one replay tests
    s.menuButton->Click();                              // the menu lock is on
    s.SwipeForward();                                   // page 1, locked for half a second
    s.SwipeBackward();
    ASSERT_EQ(s.nav->Page(), 1);
    const std::size_t mark = s.Sounds().size();

    s.replayButton->Click();

    EXPECT_EQ(s.SoundsSince(mark), Strings{"Remove"});
    EXPECT_EQ(s.replay->_replayPagesAnimator->history(), Strings{"Page2ReplayAnimation"});
    EXPECT_EQ(s.nav->Page(), 0);
    EXPECT_TRUE(s.table->BrushUp(kBrushes[kGlitter].brush));
    s.Step();
    s.ExpectClean(true);
    // The page change's lock ends as it would have.
    EXPECT_FALSE(s.nav->_switchPage);
    s.Step(30);
    EXPECT_TRUE(s.nav->_switchPage);

    // On page 0 no page slides.
    s.replayButton->Click();
    EXPECT_EQ(s.replay->_replayPagesAnimator->history().size(), 1u);
    EXPECT_EQ(s.SoundsSince(mark), (Strings{"Remove", "Remove"}));
}

TEST(ReplayButtonTest, TheBrushesAreTestedInTheirOrder) {
    RestartScene s;
    s.RaiseAllBrushes();
    // Skin tone, blush, eyeshadow, eyelashes, eyeliner, lipstick, gloss: each
    // press lowers the next; the glitter eyeliner's is never tested.
    const std::vector<std::size_t> order{
        nav_test::kSkintone,  nav_test::kBlush,    nav_test::kFards, nav_test::kEyelashes,
        nav_test::kEyeliners, nav_test::kLipstick, nav_test::kGloss};
    for (std::size_t press = 0; press <= order.size(); ++press) {
        SCOPED_TRACE("press " + std::to_string(press + 1));
        s.replayButton->Click();
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(s.table->BrushUp(kBrushes[order[i]].brush), i > press)
                << kBrushes[order[i]].name;
        }
        EXPECT_TRUE(s.table->BrushUp(kBrushes[kGlitter].brush));
    }
}

}  // namespace
