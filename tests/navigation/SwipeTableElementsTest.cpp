// The page navigator: what counts as a swipe, every page change of the
// table, the praise exclamations, the half-second lock and the finish page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "navigation/SalonNavigationFixture.h"

using game::SwipeTableElements;
using nav_test::kBrushes;
using nav_test::NavigationScene;
using Strings = std::vector<std::string>;

namespace {

// Each page change as the game must play it: the page and the
// direction, the praise threshold (0: none) and whether its pairing is the
// reversed one, the page clip, the page after, and the brushes put away
// (indices into kBrushes).
struct Row {
    int page;
    bool forward;
    float threshold;
    bool reversed;
    const char* clip;
    int after;
    std::vector<std::size_t> lowered;
    bool finish;
};
using namespace nav_test;
const std::vector<Row> kRows{
    {0, false, 0, false, "Page0BackwardAnimation", 0, {kSkintone}, false},
    {1, false, 0, false, "Page1BackwardAnimation", 0, {kBlush}, false},
    {2, false, 10, false, "Page2BackwardAnimation", 1, {kFards, kEyelashes}, false},
    {3, false, 10, false, "Page3BackwardAnimation", 2, {kEyeliners, kGlitter}, false},
    {4, false, 5, false, "Page4BackwardAnimation", 3, {kLipstick, kGloss}, false},
    {5, false, 5, false, "Page5BackwardAnimation", 4, {}, false},
    {6, false, 0, false, "Page6BackwardAnimation", 5, {}, false},
    {7, false, 0, false, "Page7BackwardAnimation", 6, {}, false},
    {0, true, 0, false, "Page2ForwardAnimation", 1, {kSkintone}, false},
    {1, true, 0, false, "Page3ForwardAnimation", 2, {kBlush}, false},
    {2, true, 5, false, "Page4ForwardAnimation", 3, {kFards, kEyelashes}, false},
    {3, true, 10, false, "Page5ForwardAnimation", 4, {kEyeliners, kGlitter}, false},
    {4, true, 10, false, "Page6ForwardAnimation", 5, {kLipstick, kGloss}, false},
    {5, true, 5, true, "Page7ForwardAnimation", 6, {}, false},
    {6, true, 0, false, "Page8ForwardAnimation", 7, {}, false},
    {7, true, 0, false, "Page9ForwardAnimation", 7, {}, true},
};

TEST(SwipeTableElementsTest, EveryPageChangeDoesWhatItsRowSays) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(row.clip) + " from page " + std::to_string(row.page));
        NavigationScene s;
        s.StartPlaying();
        SwipeTableElements& nav = *s.nav;
        // Everything a page change may reset, set the other way.
        nav.SetPage(row.page);
        s.RaiseAllBrushes();
        s.menu->_openMenu = false;  // the player folded the menu group
        s.salon->SetIsChanging(game::Category::Blush, true);
        s.DisableCategoryButtons();
        nav._counter = 20;  // past every threshold
        nav._exclamations = false;
        const std::size_t mark = s.Sounds().size();

        row.forward ? s.SwipeForward() : s.SwipeBackward();

        Strings sounds{"Swipe"};
        if (row.threshold > 0) {
            sounds.insert(sounds.begin(), row.reversed ? "Wow" : "SoNice");
        }
        if (row.finish) {
            sounds = {"Swipe", "Perfect", "Chimes"};
        }
        EXPECT_EQ(s.SoundsSince(mark), sounds);
        EXPECT_EQ(nav._swipeAnimator->history(), Strings{row.clip});
        EXPECT_EQ(nav.Page(), row.after);
        if (row.threshold > 0) {
            EXPECT_EQ(nav._counter, 0.0f);
            EXPECT_TRUE(nav._exclamations);
        } else {
            EXPECT_GT(nav._counter, 20.0f) << "rows without praise leave the counter running";
            EXPECT_FALSE(nav._exclamations);
        }
        for (std::size_t b = 0; b < kBrushes.size(); ++b) {
            const bool lowered =
                std::find(row.lowered.begin(), row.lowered.end(), b) != row.lowered.end();
            EXPECT_EQ(s.table->BrushUp(kBrushes[b].brush), !lowered) << kBrushes[b].name;
            EXPECT_EQ(s.BrushClips(kBrushes[b]),
                      lowered ? Strings{kBrushes[b].downClip} : Strings{})
                << kBrushes[b].name;
        }
        EXPECT_TRUE(s.menu->_openMenu);
        EXPECT_EQ(s.menu->_openMenuAnimation->history(), Strings{"MenuButtonsUpAnimation"});
        EXPECT_EQ(s.menu->_homeButtonAnimation->history(), Strings{"HomeButtonInAnimation"});
        EXPECT_EQ(s.ChangingCount(), 0);
        EXPECT_TRUE(s.AllCategoryButtonsEnabled());
        EXPECT_FALSE(nav._switchPage);

        EXPECT_EQ(nav._congratsStars->playCount(), row.finish ? 1 : 0);
        const auto& sideClips = s.sideButtons->GetComponent<engine::Animation>()->history();
        if (row.finish) {
            EXPECT_EQ(nav._finishAnimator->history(), Strings{"FinishUiAnimation"});
            EXPECT_EQ(nav._girlPosition->history(), Strings{"GirlMovementRight"});
            EXPECT_EQ(sideClips, Strings{"PickMenuOutAnimation"});
            // The menu group had to come back first: the buttons hide 1.2 s later.
            EXPECT_TRUE(nav._backMenuButtonsAnimation->history().empty());
            s.Step(71);
            EXPECT_TRUE(nav._backMenuButtonsAnimation->history().empty());
            s.Step(1);
            EXPECT_EQ(nav._backMenuButtonsAnimation->history(), Strings{"InvisibleButtons"});
            s.Step(120);
            EXPECT_FALSE(nav._switchPage) << "swiping stays off until the back button";
        } else {
            EXPECT_TRUE(nav._finishAnimator->history().empty());
            EXPECT_TRUE(nav._girlPosition->history().empty());
            EXPECT_TRUE(sideClips.empty());
            // Locked for half a second: 30 frames after the release's frame.
            s.Step(29);
            EXPECT_FALSE(nav._switchPage);
            s.Step(1);
            EXPECT_TRUE(nav._switchPage);
        }
        EXPECT_EQ(s.MissingClips(), Strings{});
    }
}

TEST(SwipeTableElementsTest, ThresholdsComeFromTheHeightInWholePixels) {
    NavigationScene s;
    EXPECT_EQ(s.nav->minSwipeLength, 192.0f);  // a 1,920-pixel-high canvas
    EXPECT_EQ(s.nav->minSwipeHeight, 288.0f);
    // A window of another size: measured again, the division truncating.
    s.engine.screen() = engine::Screen{611, 1085, {0, 0, 611, 1085}};
    s.nav->SetGameStarted(true);
    s.Step();
    EXPECT_EQ(s.nav->minSwipeLength, 108.0f);
    EXPECT_EQ(s.nav->minSwipeHeight, 162.0f);
}

TEST(SwipeTableElementsTest, OnlyAPressInTheBottomStripCountsAndTheFirstOneOnlyArms) {
    NavigationScene s;
    SwipeTableElements& nav = *s.nav;
    nav.SetGameStarted(true);
    // A press at the zone's height is above it: nothing, not even the arming.
    s.Release({800, 288}, {100, 288});
    EXPECT_FALSE(nav._switchPage);
    EXPECT_TRUE(nav._firstTimeOpened);
    EXPECT_EQ(nav.currentSwipe.x, -700.0f);
    // Just inside: the first counted release, however long, only arms.
    s.Release({800, 287.5f}, {100, 600});
    EXPECT_TRUE(nav._switchPage);
    EXPECT_FALSE(nav._firstTimeOpened);
    EXPECT_EQ(nav.Page(), 0);
    EXPECT_TRUE(s.Sounds().empty());
    EXPECT_TRUE(nav._swipeAnimator->history().empty());
    // The next one changes the page; vertical travel does not matter.
    s.Release({800, 287.5f}, {100, 1500});
    EXPECT_EQ(nav.Page(), 1);
    EXPECT_EQ(s.Sounds(), Strings{"Swipe"});
}

TEST(SwipeTableElementsTest, ATravelOfExactlyTheLeastLengthIsNoSwipeButStillArms) {
    NavigationScene s;
    SwipeTableElements& nav = *s.nav;
    nav.SetGameStarted(true);
    s.Release({500, 100}, {308, 100});  // exactly 192 to the left
    EXPECT_TRUE(nav._switchPage) << "the first-opening step ran";
    s.Release({500, 100}, {308, 100});
    s.Release({500, 100}, {692, 100});  // exactly 192 to the right
    EXPECT_EQ(nav.Page(), 0);
    EXPECT_TRUE(s.Sounds().empty());
    EXPECT_TRUE(nav._swipeAnimator->history().empty());
    s.Release({500, 100}, {307.5f, 100});
    EXPECT_EQ(nav.Page(), 1);
    s.Step(30);
    s.Release({500, 100}, {692.5f, 100});
    EXPECT_EQ(nav.Page(), 0);
}

TEST(SwipeTableElementsTest, ASwipeWithinHalfASecondOfAPageChangeIsIgnoredEntirely) {
    for (int releasedAfter : {29, 30}) {
        SCOPED_TRACE("released " + std::to_string(releasedAfter) + " frames after the change");
        const bool counts = releasedAfter >= 30;
        NavigationScene s;
        s.StartPlaying();
        SwipeTableElements& nav = *s.nav;
        s.SwipeForward();  // page 0 -> 1
        ASSERT_EQ(nav.Page(), 1);
        s.salon->SetIsChanging(game::Category::Blush, true);
        s.table->BrushUp(game::Brush::Blush) = true;
        s.menu->_openMenu = false;
        nav._swipeAnimator->ClearHistory();
        const std::size_t mark = s.Sounds().size();
        s.Step(releasedAfter - 2);
        s.SwipeBackward();  // pressed one frame before, released now
        EXPECT_EQ(nav.Page(), counts ? 0 : 1);
        EXPECT_EQ(s.SoundsSince(mark), counts ? Strings{"Swipe"} : Strings{});
        EXPECT_EQ(nav._swipeAnimator->history(),
                  counts ? Strings{"Page1BackwardAnimation"} : Strings{});
        EXPECT_EQ(s.salon->IsChanging(game::Category::Blush), !counts);
        EXPECT_EQ(s.table->BrushUp(game::Brush::Blush), !counts);
        EXPECT_EQ(s.menu->_openMenu, counts);
    }
}

TEST(SwipeTableElementsTest, PraiseComesWithTheCounterAndFollowsItsPairing) {
    NavigationScene s;
    s.StartPlaying();
    SwipeTableElements& nav = *s.nav;
    auto swipe = [&](int page, bool forward, float counter, bool exclamations) {
        s.Step(30);  // past the lock of the swipe before
        nav.SetPage(page);
        nav._counter = counter;
        nav._exclamations = exclamations;
        const std::size_t mark = s.Sounds().size();
        forward ? s.SwipeForward() : s.SwipeBackward();
        return s.SoundsSince(mark);
    };
    // The usual pairing: "SoNice" when the flag is clear, "Wow" when set.
    EXPECT_EQ(swipe(3, true, 12, false), (Strings{"SoNice", "Swipe"}));
    EXPECT_EQ(nav._counter, 0.0f);
    EXPECT_TRUE(nav._exclamations);
    EXPECT_EQ(swipe(3, true, 12, true), (Strings{"Wow", "Swipe"}));
    EXPECT_FALSE(nav._exclamations);
    // The forward row of page 5 has them the other way round.
    EXPECT_EQ(swipe(5, true, 6, false), (Strings{"Wow", "Swipe"}));
    EXPECT_TRUE(nav._exclamations);
    EXPECT_EQ(swipe(5, true, 6, true), (Strings{"SoNice", "Swipe"}));
    EXPECT_FALSE(nav._exclamations);
    // Below the threshold: no praise, but the counter starts again.
    EXPECT_EQ(swipe(4, false, 4.9f, false), Strings{"Swipe"});
    EXPECT_FALSE(nav._exclamations);
    EXPECT_EQ(nav._counter, 0.0f);
    // The page 6 -> 7 swipe has no praise step: the counter runs on.
    EXPECT_EQ(swipe(6, true, 7, false), Strings{"Swipe"});
    EXPECT_GT(nav._counter, 7.0f);
    // Without a sound manager there is no praise, and the counter still resets.
    nav._soundManager = nullptr;
    EXPECT_EQ(swipe(3, true, 12, false), Strings{});
    EXPECT_EQ(nav.Page(), 4);
    EXPECT_FALSE(nav._exclamations);
    EXPECT_EQ(nav._counter, 0.0f);
}

TEST(SwipeTableElementsTest, TheCounterCountsFramesOfPlayOnly) {
    NavigationScene s;
    s.StartPlaying();
    SwipeTableElements& nav = *s.nav;
    nav.SetPage(2);
    nav._counter = 0;
    // 495 frames and the swipe's two: just short of the threshold 5.
    s.Step(495);
    std::size_t mark = s.Sounds().size();
    s.SwipeForward();
    EXPECT_EQ(s.SoundsSince(mark), Strings{"Swipe"});
    ASSERT_EQ(nav.Page(), 3);
    // Stopped play does not count: 600 frames off, then 505 on.
    nav.SetGameStarted(false);
    s.Step(600);
    EXPECT_EQ(nav._counter, 0.0f);
    nav.SetGameStarted(true);
    nav.SetPage(2);
    s.Step(503);
    mark = s.Sounds().size();
    s.SwipeForward();
    EXPECT_EQ(s.SoundsSince(mark), (Strings{"SoNice", "Swipe"}));
}

TEST(SwipeTableElementsTest, NothingHappensWhilePlayIsStopped) {
    NavigationScene s;
    s.StartPlaying();
    SwipeTableElements& nav = *s.nav;
    nav.SetGameStarted(false);
    const float counter = nav._counter;
    s.SwipeForward();
    s.SwipeBackward();
    EXPECT_EQ(nav.Page(), 0);
    EXPECT_EQ(nav._counter, counter);
    EXPECT_TRUE(s.Sounds().empty());
}

TEST(SwipeTableElementsTest, AReleaseWhenPlayStartsIsMeasuredAgainstTheLastPressSeenInPlay) {
    NavigationScene s;
    SwipeTableElements& nav = *s.nav;
    // The play button high on the screen starts play on its release: the
    // press was not seen, so the release counts from (0, 0), inside the
    // zone, and only arms.
    engine::GameObject& play = s.Object("StartButton");
    play.transform().SetLocalPosition({540, 1500, 0});
    play.AddComponent<engine::UIRect>().SetSize({300, 200});
    play.AddComponent<engine::Image>();
    play.AddComponent<engine::Button>().AddListener([&] { nav.SetGameStarted(true); });
    s.Step();
    ASSERT_TRUE(s.input.Tap(play));
    s.Step(2);
    ASSERT_TRUE(nav.GameStarted());
    EXPECT_EQ(nav.firstPressPos.x, 0.0f);
    EXPECT_EQ(nav.secondPressPos.y, 1500.0f);
    EXPECT_TRUE(nav._switchPage);
    EXPECT_EQ(nav.Page(), 0);
    EXPECT_TRUE(s.Sounds().empty());
}

TEST(SwipeTableElementsTest, APageOutsideTheTableMakesEverySwipeANoChange) {
    NavigationScene s;
    SwipeTableElements& nav = *s.nav;
    nav.SetGameStarted(true);
    nav.SetPage(9);
    s.SwipeForward();
    EXPECT_TRUE(nav._switchPage) << "the first-opening step still runs";
    s.SwipeForward();
    nav.SetPage(-1);
    s.SwipeBackward();
    EXPECT_TRUE(s.Sounds().empty());
    EXPECT_TRUE(nav._swipeAnimator->history().empty());
    EXPECT_EQ(nav.Page(), -1);
}

TEST(SwipeTableElementsTest, AfterTheFinishPageNoSwipeCountsUntilSwitchPage) {
    NavigationScene s;
    s.StartPlaying();
    SwipeTableElements& nav = *s.nav;
    nav.SetPage(7);
    s.SwipeForward();
    // The menu group was open: its buttons hide at once.
    EXPECT_EQ(nav._backMenuButtonsAnimation->history(), Strings{"InvisibleButtons"});
    EXPECT_TRUE(s.menu->_openMenuAnimation->history().empty());
    s.Step(120);
    const std::size_t mark = s.Sounds().size();
    s.SwipeBackward();
    s.SwipeForward();
    EXPECT_TRUE(s.SoundsSince(mark).empty());
    EXPECT_EQ(nav._swipeAnimator->history(), Strings{"Page9ForwardAnimation"});
    EXPECT_EQ(nav.Page(), 7);
    nav.SwitchPage();  // the back button
    s.SwipeBackward();
    EXPECT_EQ(nav.Page(), 6);
    EXPECT_EQ(nav._swipeAnimator->history().back(), "Page7BackwardAnimation");
}

TEST(SwipeTableElementsTest, TheZoneFollowsTheCanvasInALetterboxedWindow) {
    NavigationScene s;
    s.StartPlaying();
    SwipeTableElements& nav = *s.nav;
    // A tall window: the canvas (1080 x 1920) sits 240 pixels up.
    s.engine.screen() = engine::Screen::Letterboxed(1080, 2400);
    ASSERT_EQ(s.engine.screen().canvas.y, 240.0f);
    s.Release({800, 540}, {300, 540});  // 300 up the canvas: above the table
    EXPECT_EQ(nav.Page(), 0);
    s.Release({800, 520}, {300, 520});  // 280 up the canvas: on the table
    EXPECT_EQ(nav.Page(), 1);
}

TEST(SwipeTableElementsTest, SwitchFrameHidesEveryFrame) {
    NavigationScene s;
    s.nav->SwitchFrame();
    for (engine::GameObject* frame : s.navFrames) {
        EXPECT_FALSE(frame->activeSelf());
    }
}

}  // namespace
