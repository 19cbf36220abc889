// The home button: back to the start screen with a clean face, or, within
// the menu button's one-second lock, only the eyes, the ads panel and the
// banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/RestartFixture.h"

using nav_test::kBrushes;
using nav_test::kGlitter;
using nav_test::RestartScene;
using Strings = std::vector<std::string>;

namespace {

TEST(RestartGameTest, HomeTakesTheSalonDownAndShowsTheStartScreenASecondLater) {
    RestartScene s;
    s.StartPlaying();
    s.SwipeForward();  // page 1, praise counter running
    s.Step(30);
    s.nav->SetPage(3);
    s.MakeUp();
    s.RaiseAllBrushes();
    s.salon->SetIsChanging(game::Category::Lipstick, true);
    const bool armed = s.nav->_switchPage;
    s.nav->_counter = 3;
    ASSERT_TRUE(s.BannerUp());
    s.ClearHistories();
    const std::size_t mark = s.Sounds().size();

    s.homeButton->Click();

    EXPECT_EQ(s.blink->history(), Strings{"OpenEyesAnimation"});
    EXPECT_FALSE(s.adsPanel->activeSelf());
    EXPECT_FALSE(s.BannerUp());
    EXPECT_EQ(s.SoundsSince(mark), Strings{"Remove"});
    EXPECT_FALSE(s.homeButton->enabled());
    EXPECT_FALSE(s.menuButton->enabled());
    EXPECT_EQ(s.pagesAnimation->history(), Strings{"Page4RestartAnimation"});
    EXPECT_EQ(s.nav->Page(), 0);
    EXPECT_FALSE(s.nav->GameStarted());
    EXPECT_EQ(s.menuBar->history(), Strings{"StartMenuDownAnimation"});
    EXPECT_EQ(s.homeButton->gameObject().GetComponent<engine::Animation>()->history(),
              Strings{"HomeButtonOutAnimation"});
    EXPECT_EQ(s.sideButtons->GetComponent<engine::Animation>()->history(),
              Strings{"PickMenuOutAnimation"});
    for (std::size_t b = 0; b < kBrushes.size(); ++b) {
        const bool stays = b == kGlitter;
        EXPECT_EQ(s.table->BrushUp(kBrushes[b].brush), stays) << kBrushes[b].name;
        EXPECT_EQ(s.BrushClips(kBrushes[b]), stays ? Strings{} : Strings{kBrushes[b].downClip})
            << kBrushes[b].name;
    }
    EXPECT_FALSE(s.stars->isPlaying());
    EXPECT_EQ(s.nav->_girlPosition->history(), Strings{"GirlMovementRight"});
    // The lipstick's list is not page 0's: it closed. What the return
    // leaves alone: the navigator's arming and praise counter.
    EXPECT_FALSE(s.salon->IsChanging(game::Category::Lipstick));
    EXPECT_EQ(s.ChangingCount(), 0);
    EXPECT_EQ(s.nav->_switchPage, armed);
    EXPECT_EQ(s.nav->_counter, 3.0f);

    s.Step();
    s.ExpectClean(true);
    // The start screen one second after the tap.
    s.Step(58);
    EXPECT_FALSE(s.startPanel->activeSelf());
    s.Step(1);
    EXPECT_TRUE(s.startPanel->activeSelf());
    EXPECT_TRUE(s.startBackground->activeSelf());
    // Stopped: swipes do nothing now.
    s.SwipeForward();
    EXPECT_EQ(s.nav->Page(), 0);
    EXPECT_EQ(s.MissingClips(), Strings{});
}

TEST(RestartGameTest, HomeFromTheFinishPagePutsItAwaySoThatTheNextPlayCanSwipe) {
    RestartScene s;
    s.StartPlaying();
    s.nav->SetPage(7);
    s.Step(30);
    s.SwipeForward();  // page 7 on: the finish page
    ASSERT_TRUE(s.nav->OnFinishPage());
    ASSERT_FALSE(s.nav->_switchPage);
    s.navFrames[1]->SetActive(true);  // a frame chosen there
    s.Step(70);                       // the menu lock is free again
    s.nav->_finishAnimator->ClearHistory();
    s.nav->_backMenuButtonsAnimation->ClearHistory();

    s.homeButton->Click();

    EXPECT_EQ(s.nav->_finishAnimator->history(), Strings{"FinishBackUiAnimation"});
    EXPECT_EQ(s.nav->_backMenuButtonsAnimation->history(), Strings{"VisibleButtons"});
    EXPECT_FALSE(s.navFrames[1]->activeSelf());
    EXPECT_FALSE(s.nav->OnFinishPage());
    EXPECT_TRUE(s.nav->_switchPage);
    EXPECT_EQ(s.nav->Page(), 0);

    // Play again: the first swipe moves the table on.
    s.Step(60);
    s.nav->SetGameStarted(true);
    s.SwipeForward();
    EXPECT_EQ(s.nav->Page(), 1);
    EXPECT_EQ(s.MissingClips(), Strings{});
}

TEST(RestartGameTest, EveryPageHasItsRestartClipPage0Included) {
    for (int page : {0, 7, 8}) {
        SCOPED_TRACE("page " + std::to_string(page));
        RestartScene s;
        s.StartPlaying();
        s.nav->SetPage(page);
        s.restart->ReStartTheGame();
        EXPECT_EQ(
            s.pagesAnimation->history(),
            page < 8 ? Strings{"Page" + std::to_string(page + 1) + "RestartAnimation"} : Strings{});
        EXPECT_EQ(s.nav->Page(), 0);
        EXPECT_EQ(s.MissingClips(), Strings{});
    }
}

TEST(RestartGameTest, HomeWithinTheMenuLockOnlyOpensTheEyesAndRemovesTheBanner) {
    RestartScene s;
    s.StartPlaying();
    s.nav->SetPage(2);
    s.MakeUp();
    s.table->BrushUp(game::Brush::Blush) = true;
    s.menuButton->Click();  // the menu folds: locked for a second
    s.Step(59);
    const std::size_t mark = s.Sounds().size();

    s.homeButton->Click();

    EXPECT_EQ(s.blink->history(), Strings{"OpenEyesAnimation"});
    EXPECT_FALSE(s.adsPanel->activeSelf());
    EXPECT_FALSE(s.BannerUp());
    // Nothing else: the game stays in the salon, with its makeup.
    EXPECT_TRUE(s.SoundsSince(mark).empty());
    EXPECT_TRUE(s.homeButton->enabled());
    EXPECT_TRUE(s.menuButton->enabled());
    EXPECT_TRUE(s.nav->GameStarted());
    EXPECT_EQ(s.nav->Page(), 2);
    EXPECT_TRUE(s.pagesAnimation->history().empty());
    EXPECT_TRUE(s.table->BrushUp(game::Brush::Blush));
    EXPECT_TRUE(s.stars->isPlaying());
    s.Step(120);
    s.ExpectClean(false);
    EXPECT_FALSE(s.startPanel->activeSelf());

    // Once the lock is free the home button works.
    s.homeButton->Click();
    EXPECT_FALSE(s.nav->GameStarted());
    s.Step();
    s.ExpectClean(true);
}

}  // namespace
