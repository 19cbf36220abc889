// Nothing under a full-screen cover takes the pointer, in the real game scene:
// under a demo rewarded video or interstitial, the grown-ups gate, the exit
// panel and the rate panel, a swipe either way, a tap on a table button and
// a drag of the armed brush change nothing and make no sound; once the cover
// is gone the same swipe turns the page.
#include <functional>

#include "ads/AdsManager.h"
#include "content/GameSceneTest.h"
#include "navigation/SwipeTableElements.h"
#include "painting/MovingBrush.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/device/GrownUpsGatePresenter.h"
#include "platform/ui/Animation.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"
#include "shell/StartGame.h"

namespace nav_test {
namespace {

using content_test::GameSceneRun;

engine::DemoAdSettings QuickAds() {
    engine::DemoAdSettings s;
    s.loadDelay = 0;
    s.closableAfter = 0;
    s.rewardedSeconds = 2;
    return s;
}

// The real game scene with the desktop's demo ad network (which draws its
// full-screen ads) and the grown-ups gate drawn over everything.
struct CoveredSalon : GameSceneRun {
    engine::DemoAdNetwork demo{engine, QuickAds()};
    engine::GrownUpsGatePresenter gate{engine};

    CoveredSalon() {
        engine.AddSystem(demo);
        engine.services().Provide<engine::AdNetwork>(&demo);
        application.SetGatePassesAtOnce(false);
    }
    ~CoveredSalon() {
        engine.UnloadScene();
        engine.RemoveSystem(demo);
        engine.services().Provide<engine::AdNetwork>(&network);
    }
    game::AdsManager& Ads() { return Get<game::AdsManager>("AdsManager"); }
    game::SwipeTableElements& Navigator() { return Get<game::SwipeTableElements>("SwipeAnimator"); }
    game::MakeupSalonManager& Salon() {
        return Get<game::MakeupSalonManager>("MakeupSalonManager");
    }
    bool Showing(const char* name) {
        const engine::GameObject* o = scene().FindObject(name);
        return o != nullptr && !o->destroyed() && o->activeInHierarchy();
    }
    int VisibleTexels(const char* layer) {
        int n = 0;
        for (engine::Color32 c :
             Find(layer).GetComponent<engine::SpriteRenderer>()->sprite()->texture()->pixels32()) {
            n += c.a > 0;
        }
        return n;
    }
};

struct CoverCase {
    const char* name;
    std::function<void(CoveredSalon&)> show;
    const char* shownObject;  // found while the cover is up
    std::function<void(CoveredSalon&)> close;
    bool backCloses = true;  // a full-screen ad keeps the key
};

const CoverCase kCovers[] = {
    {"RewardedVideo", [](CoveredSalon& r) { r.Ads().SeeTheAds(); }, "DemoAd",
     [](CoveredSalon& r) { r.Tap("DemoAd/CloseButton"); }, false},
    {"Interstitial",
     [](CoveredSalon& r) {
         r.Ads().RequestInterstitial();
         r.stepper.Step(2);
         r.Ads().ShowInterstitial();
     },
     "DemoAd", [](CoveredSalon& r) { r.Tap("DemoAd/CloseButton"); }, false},
    {"GrownUpsGate", [](CoveredSalon& r) { r.application.OpenURL("https://example.com/"); },
     "GrownUpsGate", [](CoveredSalon& r) { r.Tap("GrownUpsGate/CancelButton"); }},
    {"ExitPanel", [](CoveredSalon& r) { r.input.BackKey(); }, "NoButton",
     [](CoveredSalon& r) { r.Tap("NoButton"); }},
    {"RatePanel", [](CoveredSalon& r) { r.Tap("MenuBar/RateButton"); }, "CancelRateGame",
     [](CoveredSalon& r) { r.Tap("CancelRateGame"); }},
    {"MoreGamesPanel", [](CoveredSalon& r) { r.Get<game::StartGame>("StartGame").OpenMoreGames(); },
     "MoreGamesCloseButton", [](CoveredSalon& r) { r.Tap("MoreGamesCloseButton"); }},
};

class CoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverTest, NothingBeneathTakesThePointerAndTheSameSwipeWorksOnceItIsGone) {
    const CoverCase& cover = GetParam();
    CoveredSalon run;
    run.EnterSalon();
    // Blush picked (which swipes to its page) and a colour on the brush.
    run.Tap("BlushButton");
    run.Tap("Blush2Button");
    run.stepper.Step(60);  // the brush has risen
    auto& blush2 = run.Get<game::ColourEntry>("Blush2Button");
    auto& brush = run.Get<game::MovingBrush>("MovingBrush");
    ASSERT_TRUE(blush2.IsChangingThis());
    const std::int32_t page = run.Navigator().Page();
    const engine::Vec3 brushRest = brush.transform().position();

    cover.show(run);
    run.stepper.Step(3);
    ASSERT_TRUE(run.Showing(cover.shownObject)) << cover.name;
    run.mixer.TakePlayedClips();
    auto& slides = *run.Navigator()._swipeAnimator;
    slides.ClearHistory();

    const engine::Vec3 cheek = run.Find("BlushCollider").transform().position();
    const engine::Vec2 onCheek = engine::Camera::main(run.scene())->WorldToScreenPoint(cheek).xy();
    struct Gesture {
        const char* name;
        std::function<void()> play;
    };
    const Gesture gestures[] = {
        {"swipe forward", [&] { run.Swipe(true); }},
        {"swipe backward", [&] { run.Swipe(false); }},
        {"tap on a table button", [&] { run.input.Tap(run.Find("BlushButton")); }},
        {"brush drag", [&] { run.input.Drag(brush.gameObject(), onCheek, 12); }},
    };
    for (const Gesture& g : gestures) {
        g.play();
        for (int i = 0; i < 20; ++i) {
            run.stepper.Step();
            EXPECT_FALSE(brush.IsUsingBrush()) << cover.name << ", " << g.name;
            EXPECT_EQ(brush.transform().position(), brushRest) << cover.name << ", " << g.name;
        }
        EXPECT_EQ(run.Navigator().Page(), page) << cover.name << ", " << g.name;
        EXPECT_TRUE(run.mixer.TakePlayedClips().empty()) << cover.name << ", " << g.name;
        EXPECT_TRUE(slides.history().empty()) << cover.name << ", " << g.name;
        EXPECT_TRUE(run.Salon().IsChanging(game::Category::Blush)) << cover.name << ", " << g.name;
        EXPECT_TRUE(blush2.IsChangingThis()) << cover.name << ", " << g.name;
        EXPECT_EQ(run.VisibleTexels("Blush2Layer"), 0) << cover.name << ", " << g.name;
    }

    cover.close(run);
    run.stepper.Step(3);
    EXPECT_FALSE(run.Showing(cover.shownObject)) << cover.name;
    run.Swipe(true);
    EXPECT_EQ(run.Navigator().Page(), page + 1) << cover.name;
    ASSERT_FALSE(slides.history().empty()) << cover.name;
}

// The back key (the window's Escape is the same key) closes the topmost
// cover only, as its own close button would: the exit panel does not come up
// under it, nor once it has gone. A full-screen ad keeps the key: nothing
// changes under it. Once nothing covers the game, Back asks to leave.
TEST_P(CoverTest, BackClosesOnlyTheTopmostCover) {
    const CoverCase& cover = GetParam();
    CoveredSalon run;
    run.EnterSalon();
    cover.show(run);
    run.stepper.Step(3);
    ASSERT_TRUE(run.Showing(cover.shownObject)) << cover.name;
    run.mixer.TakePlayedClips();

    run.input.BackKey();
    run.stepper.Step(3);
    if (cover.backCloses) {
        EXPECT_FALSE(run.Showing(cover.shownObject)) << cover.name;
    } else {
        EXPECT_TRUE(run.Showing(cover.shownObject)) << cover.name;
        EXPECT_TRUE(run.mixer.TakePlayedClips().empty()) << cover.name;
        cover.close(run);
        run.stepper.Step(3);
    }
    run.stepper.Step(30);
    EXPECT_FALSE(run.Showing("YesButton")) << cover.name << ": the exit panel came up";

    run.input.BackKey();
    run.stepper.Step(3);
    EXPECT_TRUE(run.Showing("YesButton")) << cover.name;
}

// Two covers, one over the other: Back closes the gate over the rate panel,
// then the rate panel, and only then asks to leave.
TEST(CoverStackTest, EachBackClosesOneCover) {
    CoveredSalon run;
    run.EnterSalon();
    run.Tap("MenuBar/RateButton");
    run.stepper.Step(3);
    run.application.OpenURL("https://example.com/");
    run.stepper.Step(3);
    ASSERT_TRUE(run.Showing("GrownUpsGate"));
    ASSERT_TRUE(run.Showing("CancelRateGame"));
    run.input.BackKey();
    run.stepper.Step(3);
    EXPECT_FALSE(run.Showing("GrownUpsGate"));
    EXPECT_TRUE(run.Showing("CancelRateGame"));
    run.input.BackKey();
    run.stepper.Step(3);
    EXPECT_FALSE(run.Showing("CancelRateGame"));
    EXPECT_FALSE(run.Showing("YesButton"));
    run.input.BackKey();
    run.stepper.Step(3);
    EXPECT_TRUE(run.Showing("YesButton"));
    run.input.BackKey();  // Back on the exit panel is its "Stay"
    run.stepper.Step(3);
    EXPECT_FALSE(run.Showing("YesButton"));
}

// A cover that comes up under a finger takes the gesture: the brush being
// dragged goes back to its place at once and follows the finger no more.
TEST(CoverMidGestureTest, ABrushDragEndsWhenTheExitPanelComesUp) {
    CoveredSalon run;
    run.EnterSalon();
    run.Tap("BlushButton");
    run.Tap("Blush2Button");
    run.stepper.Step(60);
    auto& brush = run.Get<game::MovingBrush>("MovingBrush");
    const engine::Vec3 rest = brush.transform().position();
    const engine::Vec3 cheek = run.Find("BlushCollider").transform().position();
    const engine::Vec2 from = *engine::InputSystem::ScreenPointOf(brush.gameObject());
    const engine::Vec2 to = engine::Camera::main(run.scene())->WorldToScreenPoint(cheek).xy();

    run.input.PointerDown(from);
    for (int i = 1; i <= 10; ++i) {
        run.input.FrameBreak();
        run.input.PointerMove(from + (to - from) * (i / 10.0f));
    }
    run.stepper.Step(11);
    ASSERT_TRUE(brush.IsUsingBrush());
    run.input.BackKey();
    run.stepper.Step(2);
    ASSERT_TRUE(run.Showing("NoButton"));
    EXPECT_FALSE(brush.IsUsingBrush());
    EXPECT_EQ(brush.transform().position(), rest);
    run.input.PointerMove(to + engine::Vec2{40, 0});
    run.stepper.Step(2);
    EXPECT_EQ(brush.transform().position(), rest) << "the brush no longer follows the finger";
    run.input.PointerUp(to);
    run.stepper.Step(2);
    EXPECT_EQ(brush.transform().position(), rest);
}

INSTANTIATE_TEST_SUITE_P(Covers, CoverTest, ::testing::ValuesIn(kCovers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nav_test
