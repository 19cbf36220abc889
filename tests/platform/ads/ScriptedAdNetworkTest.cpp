// The ad SDK's rules and threading contract, driven through the scripted
// network: event order, failures, banners, timing, and lifetimes while
// events are in flight. Every suite here runs the network's event thread,
// so all are "Thread" suites (also run under ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "AdTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/ScriptedAdNetwork.h"

using namespace engine;
using adtest::EventRecorder;
using engine::headless::AdCall;
using engine::headless::ScriptedAdNetwork;

namespace {

// The tests that load with this look only at events, status and counts. How options are recorded
// is checked by a test that builds its own request.
AdRequest GameRequest() {
    return AdRequest::Builder()
        .AddTestDevice("SIMULATOR")
        .AddKeyword("game")
        .TagForChildDirectedTreatment(true)
        .Build();
}

// The ads are locals of the test bodies, so they are destroyed before these members, and no
// handler can reach a recorder that is gone.
struct ScriptedAdThreadTest : ::testing::Test {
    ScriptedAdNetwork network;
    EventRecorder rec;

    // Starting the network is itself logged as call 0, which is why the banner test finds its
    // creation at index 1 and its load at index 2.
    void SetUp() override { network.Initialize("app-id"); }
    // Watches before loading so that "loaded" is recorded too, then waits for the event thread.
    // With settings().manual or a delay the ad would come back still loading, so callers leave
    // both off.
    std::unique_ptr<RewardedAd> LoadedRewarded() {
        auto ad = network.CreateRewardedAd("rewarded-unit");
        rec.Watch(*ad);
        ad->LoadAd(GameRequest());
        network.FlushEvents();
        return ad;
    }
};

TEST_F(ScriptedAdThreadTest, RewardedShowRaisesItsEventsInOrderOnTheEventThread) {
    network.settings().reward = {5, "gems"};
    auto ad = LoadedRewarded();
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // Show() hands its events to another thread. Reading the recorder without this wait would race
    // with them and could see a partial list.
    network.FlushEvents();

    EXPECT_EQ(rec.events(),
              (std::vector<std::string>{"loaded", "opening", "earned 5 gems", "closed"}));
    const auto threads = rec.threads();
    for (std::thread::id t : threads) {
        EXPECT_NE(t, std::this_thread::get_id()) << "an event arrived on the main thread";
        EXPECT_EQ(t, threads.front()) << "events of one network come from one thread";
    }
    EXPECT_EQ(ad->status(), AdStatus::Used);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(network.coveringGame());
}

// Each way a show can end uses the ad up, even one that never opened. The failing row keeps earn
// true to prove that no reward arrives without a show.
TEST_F(ScriptedAdThreadTest, WatchedOrNotFailedToShowAndShownAgain) {
    struct Case {
        const char* name;
        bool earn;
        bool showSucceeds;
        std::vector<std::string> afterShow;
    };
    const Case cases[] = {
        {"closed early", false, true, {"opening", "closed"}},
        {"failed to show", true, false, {"failed to show: The ad could not be shown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the refused second show of the previous row. The Clear() after loading then drops
        // "loaded", so afterShow lists only what the show raised.
        rec.Clear();
        network.settings().earnReward = c.earn;
        network.settings().showSucceeds = c.showSucceeds;
        auto ad = LoadedRewarded();
        rec.Clear();
        ad->Show();
        network.FlushEvents();
        EXPECT_EQ(rec.events(), c.afterShow);
        EXPECT_EQ(ad->status(), AdStatus::Used);
        EXPECT_FALSE(network.coveringGame());

        // Shown (or failed) once: a second show is refused until it loads again.
        rec.Clear();
        // In the second row showSucceeds is still false, yet the message is about reuse: the
        // used-up check comes before the show's scripted outcome.
        ad->Show();
        network.FlushEvents();
        EXPECT_EQ(rec.events(),
                  std::vector<std::string>{"failed to show: The ad has already been shown"});
    }
}

TEST_F(ScriptedAdThreadTest, FailedLoadReportsTheMessageAndCanBeRetried) {
    network.settings().fill = false;
    auto ad = network.CreateRewardedAd("rewarded-unit");
    rec.Watch(*ad);
    ad->LoadAd(GameRequest());
    network.FlushEvents();
    EXPECT_EQ(rec.events(), std::vector<std::string>{"failed to load: No fill"});
    EXPECT_EQ(ad->status(), AdStatus::FailedToLoad);
    EXPECT_FALSE(ad->IsLoaded());

    // Showing what never loaded says so and opens nothing.
    rec.Clear();
    // A rewarded ad answers a show it cannot honour with an event, whereas an interstitial that is
    // not loaded stays silent.
    ad->Show();
    network.FlushEvents();
    EXPECT_EQ(rec.events(), std::vector<std::string>{"failed to show: The ad is not loaded"});
    EXPECT_FALSE(network.coveringGame());

    // The retry uses the same ad object with the handlers attached before the failure, so there is
    // no second Watch().
    network.settings().fill = true;
    rec.Clear();
    ad->LoadAd(GameRequest());
    network.FlushEvents();
    EXPECT_EQ(rec.events(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(ScriptedAdThreadTest, LoadWhileLoadingIsRefusedAndTheFirstLoadStillCounts) {
    // Holding the first answer back guarantees that the second LoadAd() meets an ad in the Loading
    // state. Otherwise the first load could already be over.
    network.settings().manual = true;
    auto ad = network.CreateRewardedAd("rewarded-unit");
    rec.Watch(*ad);
    ad->LoadAd(GameRequest());
    ad->LoadAd(GameRequest());
    // The refusal is not held like an ordinary answer: it arrives on a plain flush, and the status
    // stays Loading for the first request.
    network.FlushEvents();
    EXPECT_EQ(rec.events(), std::vector<std::string>{"failed to load: The ad is already loading"});
    EXPECT_EQ(ad->status(), AdStatus::Loading);
    // No flush follows, so the checks rely on DeliverPending() returning only after the handlers
    // have run.
    network.DeliverPending();
    EXPECT_EQ(rec.events().back(), "loaded");
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(ScriptedAdThreadTest, ManualAnswersWaitForDeliverPending) {
    network.settings().manual = true;
    auto ad = network.CreateRewardedAd("rewarded-unit");
    rec.Watch(*ad);
    ad->LoadAd(GameRequest());
    network.FlushEvents();
    EXPECT_TRUE(rec.events().empty());
    EXPECT_FALSE(ad->IsLoaded());
    // FlushEvents() does not release a held answer or wait for it, so one is still pending after
    // the flush.
    EXPECT_EQ(network.pendingAnswers(), 1u);

    network.DeliverPending();
    EXPECT_EQ(rec.events(), std::vector<std::string>{"loaded"});
    ad->Show();
    EXPECT_FALSE(network.coveringGame()) << "it covers the game once it opens";
    // One delivery carries the whole show: opening, reward and closing. The 10 coins are the
    // reward used when a test sets none.
    network.DeliverPending();
    EXPECT_EQ(rec.events(),
              (std::vector<std::string>{"loaded", "opening", "earned 10 coins", "closed"}));
}

TEST_F(ScriptedAdThreadTest, HeldShowEndsWhenTheTestSays) {
    std::vector<bool> covers;
    network.SetCoverListener([&](bool covering) { covers.push_back(covering); });
    // The show stops after "opening" and stays on screen until EndShow() is called.
    network.settings().holdShow = true;
    auto ad = LoadedRewarded();
    ad->Show();
    network.FlushEvents();
    EXPECT_EQ(rec.events().back(), "opening");
    EXPECT_EQ(ad->status(), AdStatus::Showing);
    EXPECT_TRUE(network.coveringGame());

    // A second full-screen ad cannot cover the first.
    auto other = network.CreateRewardedAd("rewarded-unit");
    EventRecorder otherRec;
    otherRec.Watch(*other);
    other->LoadAd(GameRequest());
    // There is no flush between load and show: with no delay or manual mode the ad counts as
    // loaded when LoadAd() returns, and only its events travel through the event thread.
    other->Show();
    network.FlushEvents();
    EXPECT_EQ(otherRec.events(),
              (std::vector<std::string>{"loaded", "failed to show: Another ad is showing"}));
    EXPECT_TRUE(other->IsLoaded()) << "the refused ad stays loaded for later";

    EXPECT_TRUE(network.EndShow(/*earned=*/false));
    network.FlushEvents();
    EXPECT_EQ(rec.events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    // With no show open there is nothing to end, so the call returns false and raises no events.
    EXPECT_FALSE(network.EndShow(true));
    EXPECT_FALSE(network.coveringGame());
    // One entry for each change: the refused second ad added none.
    EXPECT_EQ(covers, (std::vector<bool>{true, false}));
}

TEST_F(ScriptedAdThreadTest, DelayedAnswersFollowRealFrameTimeWhileGameTimeIsPaused) {
    // The engine is a local and the network belongs to the fixture, so the system registered here
    // outlives the engine that lists it.
    Engine engine;
    headless::FrameStepper stepper(engine);
    engine.AddSystem(network);
    engine.RegisterScene(0, "Test", [](Scene&) {});
    engine.LoadScene(0);
    engine.time().SetPaused(true);

    // At 60 frames per second 0.5 s is 30 frames: after 29 frames only about 0.483 s has passed,
    // and the 30th brings the answer.
    network.settings().delay = 0.5;
    auto ad = network.CreateRewardedAd("rewarded-unit");
    rec.Watch(*ad);
    ad->LoadAd(GameRequest());
    stepper.Step(29);
    // Flushing before the negative check matters: an answer sent too early would otherwise still
    // be on its way and go unnoticed.
    network.FlushEvents();
    EXPECT_FALSE(ad->IsLoaded());
    stepper.Step(1);
    network.FlushEvents();
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(rec.events(), std::vector<std::string>{"loaded"});
    // Thirty frames went by and game time did not move, so the delay cannot have been counted in
    // game time.
    EXPECT_EQ(engine.time().time(), 0.0);
}

TEST_F(ScriptedAdThreadTest, BannerLoadsClicksAndIsDestroyed) {
    auto banner = network.CreateBanner("banner-unit", AdSize::SmartBanner(), AdPosition::Top);
    rec.WatchPlain(*banner);
    banner->LoadAd(AdRequest::Builder().Build());
    // A banner has no Show() step here; the click itself produces opening, leaving and closed.
    ASSERT_TRUE(network.Click(banner->id()));
    network.FlushEvents();
    EXPECT_EQ(rec.events(),
              (std::vector<std::string>{"loaded", "opening", "leaving application", "closed"}));

    const AdCall& created = network.calls().at(1);
    EXPECT_EQ(created.type, AdCall::Type::Create);
    EXPECT_EQ(created.kind, AdKind::Banner);
    EXPECT_EQ(created.id, "banner-unit");
    EXPECT_EQ(created.size, AdSize::SmartBanner());
    EXPECT_EQ(created.position, AdPosition::Top);
    EXPECT_TRUE(network.calls().at(2).request.empty());

    // Kept so that the click after Destroy() aims at the id the banner had while it was live.
    const std::uint64_t id = banner->id();
    banner->Destroy();
    EXPECT_EQ(banner->status(), AdStatus::Destroyed);
    EXPECT_EQ(network.calls().back().type, AdCall::Type::Destroy);
    EXPECT_FALSE(network.Click(id));
    banner->LoadAd(AdRequest::Builder().Build());  // a destroyed banner stays destroyed
    banner.reset();                                // and dropping it destroys nothing twice
    network.FlushEvents();
    // Still the four events from before: the load on the destroyed banner was ignored without even
    // a failure event.
    EXPECT_EQ(rec.events().size(), 4u);
    EXPECT_EQ(network.liveAds(), 0u);
}

TEST_F(ScriptedAdThreadTest, InterstitialShowsOnlyWhenLoaded) {
    auto inter = network.CreateInterstitial("inter-unit");
    rec.WatchPlain(*inter);
    inter->Show();  // not loaded: nothing at all
    network.FlushEvents();
    EXPECT_TRUE(rec.events().empty());

    network.settings().holdShow = true;
    inter->LoadAd(AdRequest::Builder().Build());
    EXPECT_TRUE(inter->IsLoaded());
    inter->Show();
    // The interstitial is already open, so this click adds only "leaving application"; "opening"
    // came from Show().
    EXPECT_TRUE(network.Click(inter->id()));
    EXPECT_TRUE(network.EndShow(true));  // an interstitial earns nothing
    network.FlushEvents();
    EXPECT_EQ(rec.events(),
              (std::vector<std::string>{"loaded", "opening", "leaving application", "closed"}));
}

TEST_F(ScriptedAdThreadTest, LoadsNeedAStartedNetwork) {
    struct Case {
        const char* name;
        bool callInit;
        bool initSucceeds;
        std::string appId;
        std::string failure;
    };
    const Case cases[] = {
        {"never initialised", false, true, "app", "The ad network is not initialised"},
        {"refused", true, false, "app",
         "The ad network failed to start: The network refused to start"},
        {"no application id", true, true, "",
         "The ad network failed to start: No application identifier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's network was started in SetUp(), so each row needs one of its own that has
        // not been.
        ScriptedAdNetwork fresh;
        fresh.settings().initSucceeds = c.initSucceeds;
        std::atomic<int> completions{0};
        // Both flags start at the opposite of what is expected, so a callback that never ran
        // cannot pass. They are atomic because the callback runs on the event thread.
        std::atomic<bool> ready{true};
        std::atomic<bool> onMain{true};
        const auto mainId = std::this_thread::get_id();
        if (c.callInit) {
            fresh.Initialize(c.appId, [&](const AdInitStatus& s) {
                ready = s.ready;
                onMain = std::this_thread::get_id() == mainId;
                ++completions;
            });
        }
        auto ad = fresh.CreateRewardedAd("unit");
        EventRecorder r;
        r.Watch(*ad);
        ad->LoadAd(GameRequest());
        fresh.FlushEvents();
        EXPECT_EQ(r.events(), std::vector<std::string>{"failed to load: " + c.failure});
        EXPECT_FALSE(fresh.initialized());
        if (c.callInit) {
            EXPECT_EQ(completions.load(), 1);
            EXPECT_FALSE(ready.load());
            EXPECT_FALSE(onMain.load());
        }
    }

    std::atomic<bool> ready{false};
    ScriptedAdNetwork fresh;
    fresh.SetPauseOnBackground(true);
    fresh.Initialize("app", [&](const AdInitStatus& s) { ready = s.ready; });
    fresh.FlushEvents();
    EXPECT_TRUE(ready.load());
    EXPECT_TRUE(fresh.pauseOnBackground());
    // Initialize() is call 0 although SetPauseOnBackground() came first, so that setting is not
    // logged as a call.
    EXPECT_EQ(fresh.calls().at(0).id, "app");
}

TEST_F(ScriptedAdThreadTest, TheLoadRecordsTheRequestOptions) {
    auto ad = network.CreateRewardedAd("rewarded-unit");
    ad->LoadAd(AdRequest::Builder()
                   .AddTestDevice("SIMULATOR")
                   .AddTestDevice("DEVICE-2")
                   .AddKeyword("game")
                   .SetGender(AdGender::Female)
                   .SetBirthday({2001, 2, 3})
                   .SetLocation({44.43, 26.1})
                   .TagForChildDirectedTreatment(true)
                   .SetNonPersonalizedAds(true)
                   .AddExtra("color_bg", "000000")
                   .AddExtra("color_bg", "9B30FF")
                   .Build());
    // The request is logged during LoadAd() itself, so no flush is needed before reading it.
    const AdRequest& r = network.calls().back().request;
    EXPECT_EQ(r.testDevices(), (std::vector<std::string>{"SIMULATOR", "DEVICE-2"}));
    EXPECT_EQ(r.keywords(), std::vector<std::string>{"game"});
    EXPECT_EQ(r.gender(), AdGender::Female);
    EXPECT_EQ(r.birthday(), (AdDate{2001, 2, 3}));
    EXPECT_EQ(r.location(), (AdLocation{44.43, 26.1}));
    EXPECT_EQ(r.childDirected(), true);
    EXPECT_TRUE(r.nonPersonalizedAds());
    ASSERT_EQ(r.extras().size(), 1u) << "a key set twice keeps its last value";
    EXPECT_EQ(*r.Extra("color_bg"), "9B30FF");
    EXPECT_EQ(r.Extra("missing"), nullptr);
    EXPECT_FALSE(r.empty());
    // Child-directed treatment has three states, and unset is not the same as false.
    // Non-personalized ads is a plain flag that starts false.
    EXPECT_FALSE(AdRequest::Builder().Build().childDirected().has_value());
    EXPECT_FALSE(AdRequest::Builder().Build().nonPersonalizedAds());
    EXPECT_FALSE(AdRequest::Builder().SetNonPersonalizedAds(true).Build().empty());
}

// --- lifetimes while events are in flight -------------------------------------

// What a game object's handlers point at; it dies right after its ad.
struct Owner {
    // Death is only marked here. The test keeps the object allocated until after its flush, so a
    // late handler is recorded instead of touching freed memory.
    std::atomic<bool> alive{true};
    std::atomic<int> handled{0};
    std::atomic<bool> ranAfterDeath{false};
    void Handle() {
        if (!alive.load()) {
            ranAfterDeath = true;
        }
        // Long enough that destruction often meets a handler mid-way.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        // Counted last, so handled covers finished handlers only. A handler still running when the
        // ad's destruction returned would raise the count afterwards and be caught.
        ++handled;
    }
};

struct AdLifetimeThreadTest : ::testing::Test {
    ScriptedAdNetwork network;
    void SetUp() override { network.Initialize("app"); }
};

TEST_F(AdLifetimeThreadTest, DestroyingAnAdSilencesItEvenWithEventsQueued) {
    int interrupted = 0;
    for (int i = 0; i < 200; ++i) {
        auto owner = std::make_unique<Owner>();
        auto ad = network.CreateRewardedAd("unit");
        Owner* o = owner.get();
        ad->OnAdLoaded += [o] { o->Handle(); };
        ad->OnAdOpening += [o] { o->Handle(); };
        ad->OnUserEarnedReward += [o](const Reward&) { o->Handle(); };
        ad->OnAdClosed += [o] { o->Handle(); };
        ad->LoadAd(GameRequest());
        ad->Show();  // four events queued for the event thread
        // Odd rounds destroy the ad at once, even ones after 0 to 120 microseconds: round 2 waits
        // 40, round 8 waits 20. Four handlers sleep at least 200 in total, so destruction can land
        // at different points among them.
        if (i % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(i % 7 * 20));
        }
        ad.reset();  // the owner's field goes first, then the owner
        // Read after reset() returns, which has to wait for a running handler and drop the queued
        // ones. From here the count must not move.
        const int seen = o->handled.load();
        o->alive = false;
        interrupted += seen < 4 ? 1 : 0;
        // Gives anything wrongly left in the queue its chance to run before the checks.
        network.FlushEvents();
        // Whatever ran, ran before the ad's destruction returned.
        EXPECT_FALSE(o->ranAfterDeath.load());
        EXPECT_EQ(o->handled.load(), seen) << "a handler ran after its ad was destroyed";
        owner.reset();
    }
    // Not a requirement, but the test only proves something if it happened.
    RecordProperty("interrupted", interrupted);
}

TEST_F(AdLifetimeThreadTest, ReplacingTheRewardedAdSilencesTheOldOne) {
    // The first ad's answer is still held when that ad is replaced, so its silence does not depend
    // on timing.
    network.settings().manual = true;
    EventRecorder first, second;
    auto ad = network.CreateRewardedAd("unit");
    first.Watch(*ad);
    ad->LoadAd(GameRequest());
    // The new ad is created before the assignment destroys the old one, so both exist for a
    // moment.
    ad = network.CreateRewardedAd("unit");  // the second press of play
    second.Watch(*ad);
    ad->LoadAd(GameRequest());
    network.DeliverPending();
    EXPECT_TRUE(first.events().empty());
    EXPECT_EQ(second.events(), std::vector<std::string>{"loaded"});
}

TEST_F(AdLifetimeThreadTest, AdsMayOutliveTheirNetwork) {
    std::unique_ptr<BannerView> banner;
    std::unique_ptr<RewardedAd> ad;
    auto owner = std::make_unique<Owner>();
    {
        ScriptedAdNetwork shortLived;
        shortLived.Initialize("app");
        banner = shortLived.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
        ad = shortLived.CreateRewardedAd("r");
        Owner* o = owner.get();
        ad->OnAdLoaded += [o] { o->Handle(); };
        ad->LoadAd(GameRequest());
    }  // delivers what was queued, then ends its thread
    EXPECT_EQ(owner->handled.load(), 1);
    // The loaded event was delivered, yet the ad no longer counts as loaded once its network is
    // gone.
    EXPECT_FALSE(ad->IsLoaded());
    // Without a network, loading and showing raise no events, so handled stays at 1. Destroy()
    // still updates the banner's own status.
    ad->LoadAd(GameRequest());
    ad->Show();
    banner->LoadAd(AdRequest::Builder().Build());
    banner->Destroy();
    EXPECT_EQ(banner->status(), AdStatus::Destroyed);
    ad.reset();
    banner.reset();
    EXPECT_EQ(owner->handled.load(), 1);
}

TEST_F(AdLifetimeThreadTest, SubscribingWhileEventsAreDelivered) {
    auto ad = network.CreateRewardedAd("unit");
    std::atomic<int> calls{0};
    for (int i = 0; i < 50; ++i) {
        // No flush in the loop: the event thread may be walking the handler list just as the next
        // line adds to it.
        ad->LoadAd(GameRequest());  // its loaded event is delivered as we subscribe
        ad->OnAdLoaded += [&] { ++calls; };
        ad->Show();
    }
    network.FlushEvents();
    EXPECT_EQ(ad->OnAdLoaded.handlerCount(), 50u);
    // The exact count depends on how many handlers each event finds. The first may find none, but
    // from the second round on at least one is attached.
    EXPECT_GT(calls.load(), 0);
}

}  // namespace
