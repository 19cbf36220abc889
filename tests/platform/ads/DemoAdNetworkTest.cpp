// The desktop's demo ad network: its banner strip and full-screen ads in the
// scene, countdowns on real time while game time stands still, the reward at
// the end, closing early, and its failure settings. Its events come from its
// event thread, so the suite is a "Thread" suite.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "AdTestSupport.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/RecordingApplication.h"
#include "platform/ui/UI.h"
#include "support/GateAnswers.h"

using namespace engine;
using adtest::EventRecorder;

namespace {

// A probe for game time: its routine finishes only if game time moves on, so waited tells a test
// whether the game ran while an ad was up.
class GameClock : public Behaviour {
  public:
    bool waited = false;
    Routine WaitOneSecond() {
        co_await WaitForSeconds{1.0};
        waited = true;
    }
};

// Drives the network through engine frames and gathers two records: rec holds the ad events and
// covers holds the calls of the cover listener. Tests check the two apart, because cover changes
// are seen at once while ad events come through the event thread.
struct DemoAdThreadTest : ::testing::Test {
    // Receives a reference to engine before engine is constructed, so its constructor may keep the
    // reference but not use it. Being declared first, it is destroyed after the engine that has it
    // as a system.
    DemoAdNetwork network{engine, QuickSettings()};  // outlives the engine below
    Engine engine;
    headless::FrameStepper stepper{engine};
    headless::RecordingApplication app{engine};  // passes every address at once
    EventRecorder rec;
    std::vector<bool> covers;
    GameClock* clock = nullptr;

    // Static because it runs while the fixture's first member is being initialised, before the
    // other members exist. The half-second load delay is what LoadedRewarded steps through.
    static DemoAdSettings QuickSettings() {
        DemoAdSettings s;
        s.loadDelay = 0.5;
        return s;
    }
    void SetUp() override {
        engine.services().Provide<Application>(&app);
        engine.AddSystem(network);
        // The clock pointer is filled when scene 0 loads. Scene 1 makes no clock, so tests that
        // switch to it should not use the pointer afterwards.
        engine.RegisterScene(0, "Game", [this](Scene& s) {
            clock = &s.CreateObject("Clock").AddComponent<GameClock>();
        });
        engine.RegisterScene(1, "Other", [](Scene&) {});
        engine.LoadScene(0);
        // Set before any ad can show, so covers holds every change from the start of the test.
        network.SetCoverListener([this](bool covering) { covers.push_back(covering); });
        network.Initialize("demo-app");
    }
    GameObject* Find(std::string_view path) { return engine.scene()->FindObject(path); }
    // Only for use while a full-screen ad is up; with no DemoAd in the scene, Find gives null and
    // this would dereference it.
    std::string Countdown() { return Find("DemoAd/Countdown")->GetComponent<Text>()->text(); }
    // Steps the frames first and then flushes, so events raised in those frames have reached rec
    // before the next expectation reads it. Stepping without the flush could race with the event
    // thread.
    void Seconds(double s) {
        stepper.RunSeconds(s);
        network.FlushEvents();
    }
    // Steps exactly the load delay but does not check the result: FailureSettings uses it for an
    // ad that fails to load. The caller owns the ad, and dropping it while it shows takes the
    // cover down.
    std::unique_ptr<RewardedAd> LoadedRewarded() {
        auto ad = network.CreateRewardedAd("rewarded-unit");
        rec.Watch(*ad);
        ad->LoadAd(AdRequest::Builder().AddKeyword("game").Build());
        Seconds(0.5);
        return ad;
    }
};

TEST_F(DemoAdThreadTest, RewardedVideoPausesGameTimeAndEarnsAtTheEnd) {
    auto ad = network.CreateRewardedAd("rewarded-unit");
    rec.Watch(*ad);
    ad->LoadAd(AdRequest::Builder().Build());
    // 0.45 s falls short of the 0.5 s delay, and the 0.05 s that follows completes it, so the two
    // checks sit on either side of the moment of loading.
    Seconds(0.45);
    EXPECT_FALSE(ad->IsLoaded()) << "loading takes the set delay";
    Seconds(0.05);
    ASSERT_TRUE(ad->IsLoaded());

    // Starts a one-second wait on game time just before the show. If the ad let game time run, the
    // 15 seconds of video would finish it.
    clock->StartRoutine(clock->WaitOneSecond());
    const double gameTime = engine.time().time();
    ad->Show();
    EXPECT_TRUE(engine.time().paused());
    EXPECT_EQ(covers, std::vector<bool>{true});
    ASSERT_NE(Find("DemoAd"), nullptr);
    const auto* rect = Find("DemoAd")->GetComponent<UIRect>();
    EXPECT_EQ(rect->CanvasRect(), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(Countdown(), "Reward in 15 s");
    EXPECT_FALSE(Find("DemoAd/CloseButton")->activeSelf());

    // Two of the 15 seconds pass in real time, so the countdown reads 13 though game time has not
    // moved.
    Seconds(2.0);
    EXPECT_EQ(engine.time().time(), gameTime) << "game time stands still during the show";
    EXPECT_FALSE(clock->waited);
    EXPECT_EQ(Countdown(), "Reward in 13 s");
    EXPECT_FALSE(network.CloseCover()) << "not closable before 5 seconds";

    // 2 + 13 reaches the full 15 seconds, when the reward is given; the ad then stays up until the
    // button is clicked.
    Seconds(13.0);
    EXPECT_EQ(Countdown(), "Reward earned");
    EXPECT_TRUE(Find("DemoAd/CloseButton")->activeSelf());
    EXPECT_EQ(rec.events().back(), "earned 10 coins");

    Find("DemoAd/CloseButton")->GetComponent<Button>()->Click();
    EXPECT_FALSE(engine.time().paused());
    EXPECT_EQ(covers, (std::vector<bool>{true, false}));
    // The click unpauses at once, but the cover leaves the scene in later frames. This second also
    // gives the routine the whole game second it was still waiting for.
    Seconds(1.0);
    EXPECT_EQ(Find("DemoAd"), nullptr);
    EXPECT_TRUE(clock->waited) << "the wait went on once the ad closed";
    EXPECT_EQ(rec.events(),
              (std::vector<std::string>{"loaded", "opening", "earned 10 coins", "closed"}));
    EXPECT_EQ(ad->status(), AdStatus::Used);
}

TEST_F(DemoAdThreadTest, ClosingEarlyEarnsNothing) {
    auto ad = LoadedRewarded();
    ad->Show();
    // Five seconds is the first moment closing is allowed, with 15 - 5 = 10 left on the countdown.
    Seconds(5.0);
    ASSERT_TRUE(Find("DemoAd/CloseButton")->activeSelf());
    EXPECT_EQ(Countdown(), "Reward in 10 s");
    ASSERT_TRUE(network.CloseCover());
    // Runs past the 10 seconds that were left, so a countdown still going after the close would
    // show up as an earned event.
    Seconds(15.0);
    EXPECT_EQ(rec.events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(engine.time().paused());
}

TEST_F(DemoAdThreadTest, FailureSettings) {
    struct Case {
        const char* name;
        void (*set)(DemoAdSettings&);
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"no fill",
         [](DemoAdSettings& s) { s.rewardedFills = false; },
         {"failed to load: No fill", "failed to show: The ad is not loaded"}},
        {"show fails",
         [](DemoAdSettings& s) { s.rewardedShowFails = true; },
         {"loaded", "failed to show: The video could not be played"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.Clear();
        // Settings stay in the network between cases, so each round starts again from the quick
        // ones; otherwise the no-fill setting would spoil the second case.
        network.settings() = QuickSettings();
        c.set(network.settings());
        auto ad = LoadedRewarded();
        // In the no-fill case the ad was never loaded, so Show itself reports the second failure.
        ad->Show();
        Seconds(1.0);
        EXPECT_EQ(rec.events(), c.events);
        EXPECT_FALSE(engine.time().paused());
        EXPECT_EQ(Find("DemoAd"), nullptr);
        // Nothing clears covers between rounds, so this also shows that no earlier case covered
        // the game, even briefly.
        EXPECT_TRUE(covers.empty());
    }

    // A second network with failing start-up, built from a lambda called on the spot. It is not
    // added to the engine as a system, so its events must come without any frames.
    DemoAdNetwork refusing(engine, [] {
        DemoAdSettings s;
        s.initSucceeds = false;
        return s;
    }());
    refusing.Initialize("demo-app");
    auto ad = refusing.CreateRewardedAd("unit");
    EventRecorder r;
    r.Watch(*ad);
    ad->LoadAd(AdRequest::Builder().Build());
    // A flush with no time stepped is enough: the load fails at once, without the load delay, and
    // the message carries the start-up reason.
    refusing.FlushEvents();
    EXPECT_EQ(r.events(), std::vector<std::string>{
                              "failed to load: The ad network failed to start: The demo network "
                              "was set to fail to start"});
}

// Headless runs: each event has been delivered, on the event thread, before
// the call or the frame that raised it is over, with nothing flushed.
TEST_F(DemoAdThreadTest, DeliveredWhereRaisedEachEventLandsBeforeTheGameGoesOn) {
    network.SetDeliveryAtRaise(true);
    network.settings().rewardedSeconds = 1;
    auto ad = network.CreateRewardedAd("rewarded-unit");
    rec.Watch(*ad);
    ad->LoadAd(AdRequest::Builder().Build());
    // Uses the stepper directly and not Seconds, whose flush would hide an event delivered late.
    stepper.RunSeconds(0.5);
    EXPECT_EQ(rec.events(), std::vector<std::string>{"loaded"});
    ad->Show();
    EXPECT_EQ(rec.events().back(), "opening");
    stepper.RunSeconds(1.0);
    EXPECT_EQ(rec.events().back(), "earned 10 coins");
    // Closing works after one second because the shortened video is over; the five-second rule is
    // not waited for.
    EXPECT_TRUE(network.CloseCover());
    EXPECT_EQ(rec.events().back(), "closed");
    for (const std::thread::id id : rec.threads()) {
        EXPECT_NE(id, std::this_thread::get_id()) << "still delivered on the event thread";
    }
}

TEST_F(DemoAdThreadTest, BannerStripAtTheTopFollowsScenesUntilDestroyed) {
    auto banner = network.CreateBanner("banner-unit", AdSize::SmartBanner(), AdPosition::Top);
    rec.WatchPlain(*banner);
    banner->LoadAd(AdRequest::Builder().Build());
    stepper.Step(1);
    EXPECT_EQ(Find("DemoBanner"), nullptr) << "shown only once loaded";
    Seconds(0.5);
    GameObject* strip = Find("DemoBanner");
    ASSERT_NE(strip, nullptr);
    // The canvas is 1080 by 1920 with y counted from the bottom, so a strip 150 high at the top
    // starts at 1920 - 150 = 1770.
    EXPECT_EQ(strip->GetComponent<UIRect>()->CanvasRect(), (Rect{0, 1920 - 150, 1080, 150}));
    EXPECT_GT(strip->GetComponent<UIRect>()->sortingOrder(), 0);
    EXPECT_EQ(Find("DemoBanner/Label")->GetComponent<Text>()->text(), "Demo banner");

    // A tap on the banner waits for a grown-up before anything leaves the
    // game: no click event, no address opened, until the gate is passed.
    app.SetGatePassesAtOnce(false);
    strip->GetComponent<Button>()->Click();
    Seconds(5);
    EXPECT_EQ(rec.events(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(app.openedAddresses().empty());
    GrownUpsGate& gate = app.grownUpsGate();
    ASSERT_TRUE(gate.shown());
    testsupport::AnswerTheGate(gate);
    // Flushes without stepping a frame, so the click's three events must have been raised by the
    // answer itself.
    network.FlushEvents();
    EXPECT_EQ(rec.events(),
              (std::vector<std::string>{"loaded", "opening", "leaving application", "closed"}));
    EXPECT_EQ(app.openedAddresses(), std::vector<std::string>{network.settings().clickAddress});

    engine.LoadScene(1);  // the banner is an overlay: it stays on screen
    stepper.Step(1);
    // Looks the strip up again in the new scene, since the earlier pointer came from the old one.
    ASSERT_NE(Find("DemoBanner"), nullptr);

    // Destroy removes the strip while the handle still exists; dropping the handle afterwards must
    // neither fail nor bring the strip back.
    banner->Destroy();
    stepper.Step(1);
    EXPECT_EQ(Find("DemoBanner"), nullptr);
    banner.reset();
    stepper.Step(1);
    EXPECT_EQ(Find("DemoBanner"), nullptr);
}

// Hidden (under one of the game's covers), the strip is off: neither drawn
// nor touched, loaded or not; shown again, it is back as it was.
TEST_F(DemoAdThreadTest, AHiddenBannerIsOffTheScreenUntilShownAgain) {
    auto banner = network.CreateBanner("banner-unit", AdSize::SmartBanner(), AdPosition::Top);
    banner->Hide();
    banner->LoadAd(AdRequest::Builder().Build());
    Seconds(0.5);
    // Hiding does not hold up loading, so the strip object exists by now but is inactive.
    ASSERT_EQ(banner->status(), AdStatus::Loaded);
    GameObject* strip = Find("DemoBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->activeInHierarchy()) << "loaded while hidden: stays hidden";
    banner->Show();
    EXPECT_TRUE(strip->activeInHierarchy()) << "at once, not at the next frame";
    banner->Hide();
    EXPECT_TRUE(banner->hidden());
    EXPECT_FALSE(strip->activeInHierarchy());
    stepper.Step(2);
    EXPECT_FALSE(strip->activeInHierarchy()) << "the network's sync keeps it off";
    EXPECT_EQ(Find("DemoBanner"), strip) << "hidden, not made again";
    banner->Show();
    stepper.Step(1);
    EXPECT_TRUE(strip->activeInHierarchy());
}

TEST_F(DemoAdThreadTest, InterstitialLeavesTheAppAndClosesItselfWhenSetTo) {
    network.settings().closeAtEnd = true;
    auto inter = network.CreateInterstitial("inter-unit");
    rec.WatchPlain(*inter);
    inter->LoadAd(AdRequest::Builder().Build());
    Seconds(0.5);
    inter->Show();
    // One frame has already passed and the text still reads 5, so a part of a second is not cut
    // off the countdown.
    stepper.Step(1);
    EXPECT_EQ(Countdown(), "Ad ends in 5 s");
    Find("DemoAd/LearnMoreButton")->GetComponent<Button>()->Click();
    EXPECT_EQ(app.openedAddresses(), std::vector<std::string>{network.settings().clickAddress});
    // With the frame stepped before, this goes just past the five seconds, and nobody clicks a
    // close button.
    Seconds(5.0);
    EXPECT_EQ(Find("DemoAd"), nullptr);
    EXPECT_EQ(rec.events(),
              (std::vector<std::string>{"loaded", "opening", "leaving application", "closed"}));
    EXPECT_EQ(covers, (std::vector<bool>{true, false}));
}

TEST_F(DemoAdThreadTest, DroppingTheShowingAdUncoversTheGame) {
    auto ad = LoadedRewarded();
    engine.time().SetPaused(false);
    ad->Show();
    Seconds(1.0);
    // Destroying the handle unpauses and uncovers within the call; the drawn cover goes at the
    // next frame. No closed event follows, as the event list below shows.
    ad.reset();
    EXPECT_FALSE(engine.time().paused());
    EXPECT_EQ(covers, (std::vector<bool>{true, false}));
    stepper.Step(1);
    EXPECT_EQ(Find("DemoAd"), nullptr);
    EXPECT_EQ(rec.events(), (std::vector<std::string>{"loaded", "opening"}));

    // A cover that lives through a scene load is drawn again in the new scene.
    ad = LoadedRewarded();
    ad->Show();
    // The load happens while the ad is up. The cover must be found in the new scene and the pause
    // must outlast the load.
    engine.LoadScene(1);
    stepper.Step(1);
    EXPECT_NE(Find("DemoAd"), nullptr);
    EXPECT_TRUE(engine.time().paused());
}

// The cases sit on both sides of each step: up to 400 gives 32, 401 to 720 gives 50, and 721 gives
// 90.
TEST(AdSizeTest, SmartBannerHeightFollowsTheScreen) {
    struct Case {
        int screenDp, height;
    };
    for (Case c : {Case{320, 32}, Case{400, 32}, Case{401, 50}, Case{640, 50}, Case{720, 50},
                   Case{721, 90}}) {
        EXPECT_EQ(AdSize::SmartBanner().HeightOn(c.screenDp), c.height) << c.screenDp;
    }
    // The plain banner keeps its height of 50 on a 900 screen, where the smart one is past its
    // last step.
    EXPECT_EQ(AdSize::Banner().HeightOn(900), 50);
}

}  // namespace
