// The ads manager and the rewarded unlock against the scripted ad network.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdsManager.h"
#include "palettes/ColourPalette.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/ScriptedAdNetwork.h"
#include "platform/ui/UI.h"
#include "platform/world/PointerCover.h"
#include "salon/ColourEntry.h"
#include "salon/GameConfig.h"

using namespace engine;
using game::AdsManager;
using game::ColourEntry;
using game::GameConfig;
using game::TypeItemUnlocked;
using headless::AdCall;

namespace {

// A behaviour that stands for the owner of a locked item: it runs the
// reward-completion sequence on its own object.
class ItemOwner : public Behaviour {};

// A colour entry's reward-completion sequence, as its palette starts it.
engine::Routine RewardFor(AdsManager& ads, game::ColourEntry& entry) {
    return game::ColourPalette::RewardSequence(ads, entry);
}

// Each test gets a fresh fixture, calls Load to build a one-scene game, then drives it by frames
// and by calls on the manager. Member order matters: the engine is given plain pointers to network
// and config, and members are destroyed in reverse order, so both must stay declared above the
// engine to outlive it. The stepper refers to the engine and so comes after it.
struct AdsFixture : ::testing::Test {
    headless::ScriptedAdNetwork network;
    GameConfig config;
    Engine engine;
    headless::FrameStepper stepper{engine};
    // This pointer and the three below stay null until Load has built the scene; a test that
    // touches them earlier dereferences null.
    AdsManager* ads = nullptr;
    ItemOwner* owner = nullptr;
    game::ColourEntry* blush = nullptr;
    Image* badge = nullptr;
    // Copied into the manager while the scene is being built, so a test must set it before calling
    // Load; changing it later has no effect.
    bool testing = false;

    // The services are in place before any scene loads, since the manager already makes its
    // network calls during Load. Only the application and the banner get test ids here; the
    // rewarded video and the interstitial have just their production ones.
    void SetUp() override {
        config.adsApplicationId = "prod-app";
        config.adsBannerUnitId = "prod-banner";
        config.adsInterstitialUnitId = "prod-inter";
        config.adsRewardedUnitId = "prod-rewarded";
        config.adsTestApplicationId = "test-app";
        config.adsTestBannerUnitId = "test-banner";
        engine.services().Provide<AdNetwork>(&network);
        engine.services().Provide<GameConfig>(&config);
    }
    // Builds the scene, runs one frame and then delivers the network's events. On return the first
    // rewarded video has been requested and its outcome, loaded or failed, has been handled.
    // Network settings that should affect that first request, such as fill, must therefore be set
    // before this call.
    void Load() {
        engine.RegisterScene(1, "Game", [&](Scene& s) {
            ads = &s.CreateObject("AdsManager").AddComponent<AdsManager>();
            ads->_testingAds = testing;
            owner = &s.CreateObject("BlushController").AddComponent<ItemOwner>();
            GameObject& entry = s.CreateObject("Blush5Button");
            blush = &entry.AddComponent<game::ColourEntry>(game::Category::Blush);
            blush->SetVideoLocked(true);
            blush->_type = TypeItemUnlocked::Video;
            badge = &s.CreateObject("StatusItem", &entry).AddComponent<Image>();
            // Connects the badge to the entry's own field, so that the test on earned rewards can
            // watch the entry hide it.
            engine::Wire(*blush, &game::ColourEntry::_statusItem, badge);
        });
        engine.LoadScene(1);
        stepper.Step(1);
        // Events can arrive on the network's own thread, so the tests flush before they read the
        // log or the reward flag.
        network.FlushEvents();
    }
    // Returns copies in the order the calls were made, so index 0 is the earliest call of that
    // type, and the result doesn't change when the network records more.
    std::vector<AdCall> Calls(AdCall::Type type) const {
        std::vector<AdCall> out;
        for (const AdCall& c : network.calls()) {
            if (c.type == type)
                out.push_back(c);
        }
        return out;
    }
    // The log lines after the given count.
    std::vector<std::string> LinesSince(std::size_t from) {
        auto lines = engine.log().Lines();
        // The count is clamped to the number of lines, so a mark past the end gives an empty list
        // instead of an invalid range.
        return {lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end()};
    }
};

TEST_F(AdsFixture, StartInitialisesAndLoadsARewardedVideo) {
    Load();
    const auto init = Calls(AdCall::Type::Initialize);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].id, "prod-app");
    EXPECT_TRUE(network.pauseOnBackground());
    const auto loads = Calls(AdCall::Type::Load);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].kind, AdKind::Rewarded);
    EXPECT_EQ(Calls(AdCall::Type::Create)[0].id, "prod-rewarded");
    EXPECT_TRUE(engine.log().Contains("HandleRewardedAdLoaded event received"));
    EXPECT_TRUE(engine.log().Contains("1 Haha"));
}

// A children's game: whatever the kind of ad, its request is child-directed
// and non-personalised, and says nothing about the player.
TEST_F(AdsFixture, EveryAdRequestIsChildDirectedNonPersonalisedAndAnonymous) {
    Load();
    ads->ShowBannerWhenReady();
    ads->RequestInterstitial();
    const auto loads = Calls(AdCall::Type::Load);
    // One load comes from Load itself and one from each of the two calls above, which fixes the
    // order of the kinds below.
    ASSERT_EQ(loads.size(), 3u);
    const AdKind kinds[] = {AdKind::Rewarded, AdKind::Banner, AdKind::Interstitial};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(std::string(ToString(kinds[i])));
        EXPECT_EQ(loads[i].kind, kinds[i]);
        const AdRequest& r = loads[i].request;
        EXPECT_EQ(r.childDirected(), std::optional<bool>(true));
        EXPECT_TRUE(r.nonPersonalizedAds());
        EXPECT_EQ(r.gender(), AdGender::Unknown);
        EXPECT_FALSE(r.birthday().has_value());
        EXPECT_FALSE(r.location().has_value());
        // What stays: the test devices, the keyword and the network's colour.
        EXPECT_EQ(r.testDevices(),
                  (std::vector<std::string>{"SIMULATOR", "2305920568FEBEDD2372723895DAAADE"}));
        EXPECT_EQ(r.keywords(), std::vector<std::string>{"game"});
        ASSERT_NE(r.Extra("color_bg"), nullptr);
        EXPECT_EQ(*r.Extra("color_bg"), "9B30FF");
    }
}

TEST_F(AdsFixture, TestingAdsUseTheTestApplicationAndBannerOnly) {
    testing = true;
    Load();
    ads->ShowBannerWhenReady();
    ads->RequestInterstitial();
    EXPECT_EQ(Calls(AdCall::Type::Initialize)[0].id, "test-app");
    std::vector<std::string> units;
    for (const AdCall& c : Calls(AdCall::Type::Create))
        units.push_back(c.id);
    // The order is that of creation: the rewarded video during Load, then the banner, then the
    // interstitial. Only the middle one changes to a test id.
    EXPECT_EQ(units, (std::vector<std::string>{"prod-rewarded", "test-banner", "prod-inter"}));
    const AdCall banner = Calls(AdCall::Type::Create)[1];
    EXPECT_EQ(banner.position, AdPosition::Top);
    EXPECT_TRUE(banner.size.fullWidth);
}

TEST_F(AdsFixture, EveryEventWritesItsLinesInOrder) {
    network.settings().reward = {2.5, "coins"};
    Load();
    // Taken after Load, so the lines of the first video's loading stay out of the comparison.
    const std::size_t mark = engine.log().Lines().size();
    ads->ShowBannerWhenReady();
    ads->SeeTheAds();  // loaded: opening, earned, closed
    ads->RequestInterstitial();
    // The filled requests must be delivered before fill is turned off, so that the second half of
    // the list holds failures only.
    network.FlushEvents();
    network.settings().fill = false;
    ads->CreateAndLoadRewardedAd();
    ads->RequestInterstitial();
    ads->ActivateBanner();
    network.FlushEvents();
    // The whole list is compared, so an extra line fails the test as surely as a missing one. No
    // loaded line follows the closed one: a new video comes only from the CreateAndLoadRewardedAd
    // call.
    EXPECT_EQ(LinesSince(mark),
              (std::vector<std::string>{
                  "HandleAdLoaded event received", "HandleRewardedAdOpening event received",
                  "3 Haha", "HandleRewardedAdRewarded event received for 2.5 coins", "7 Haha",
                  "HandleRewardedAdClosed event received", "6 Haha",
                  "HandleInterstitialLoaded event received",
                  "HandleRewardedAdFailedToLoad event received with message: No fill", "2 Haha",
                  "HandleInterstitialFailedToLoad event received with message: No fill",
                  "HandleFailedToReceiveAd event received with message: No fill"}));
    // No reward sequence ran here, so the earned reward is still waiting; the failed load
    // afterwards does not clear it.
    EXPECT_TRUE(ads->_videoStatus.load());
}

TEST_F(AdsFixture, SeeTheAdsWithoutALoadedVideoDoesNothing) {
    // Set before Load so that the very first rewarded request already fails.
    network.settings().fill = false;
    Load();
    const std::size_t mark = engine.log().Lines().size();
    ads->SeeTheAds();
    network.FlushEvents();
    EXPECT_TRUE(Calls(AdCall::Type::Show).empty());
    EXPECT_TRUE(LinesSince(mark).empty());
    ads->ShowInterstitial();  // none requested
    ads->DestroyInter();
    ads->DestroyBanner();
    EXPECT_TRUE(Calls(AdCall::Type::Show).empty());
}

TEST_F(AdsFixture, ActivateBannerReplacesTheBannerAndPressingPlayTwiceKeepsTheSecondVideo) {
    Load();
    ads->ShowBannerWhenReady();
    // A copy of the ad's id, which can still be looked up after the banner it names has been
    // destroyed.
    const auto first = network.LatestAd(AdKind::Banner);
    ads->ActivateBanner();
    EXPECT_EQ(network.StatusOf(*first), AdStatus::Destroyed);
    EXPECT_NE(network.LatestAd(AdKind::Banner), first);
    ads->DestroyBanner();
    // LatestAd leaves out destroyed ads, so it is empty once the replacement is gone too.
    EXPECT_FALSE(network.LatestAd(AdKind::Banner).has_value());

    const std::uint64_t before = ads->rewardedAd->id();
    ads->CreateAndLoadRewardedAd();
    EXPECT_NE(ads->rewardedAd->id(), before);
    ads->SeeTheAds();
    const auto shows = Calls(AdCall::Type::Show);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].adId, ads->rewardedAd->id());
}

// A panel, the gate or a full-screen ad over the salon: the banner, the
// network's own view above the game, goes while any of them is up and
// comes back when the last one goes; a banner asked for under a cover
// starts hidden.
TEST_F(AdsFixture, TheBannerIsHiddenWhileAnyCoverIsUp) {
    Load();
    Scene& scene = *engine.scene();
    GameObject& panel = scene.CreateObject("Panel");
    panel.AddComponent<PointerCover>();
    GameObject& gate = scene.CreateObject("Gate");
    gate.AddComponent<PointerCover>();
    gate.SetActive(false);
    ads->ShowBannerWhenReady();
    // Covers are applied in the frame step, not in the call: the panel is already up, yet the
    // banner shows until the next step.
    ASSERT_FALSE(ads->bannerView->hidden());
    stepper.Step(1);
    EXPECT_TRUE(ads->bannerView->hidden()) << "the panel is up";
    // The gate goes up before the panel comes down and no frame runs in between, so every step
    // sees at least one cover.
    gate.SetActive(true);
    panel.SetActive(false);
    stepper.Step(1);
    EXPECT_TRUE(ads->bannerView->hidden()) << "the gate is still up";
    gate.SetActive(false);
    stepper.Step(1);
    EXPECT_FALSE(ads->bannerView->hidden()) << "no cover left";

    panel.SetActive(true);
    ads->ActivateBanner();
    stepper.Step(1);
    EXPECT_TRUE(ads->bannerView->hidden()) << "a new banner under the panel";
    panel.SetActive(false);
    stepper.Step(1);
    EXPECT_FALSE(ads->bannerView->hidden());
}

TEST_F(AdsFixture, EarnedRewardUnlocksTheItemAfterTheWaitAndTheBadgeGoesInTheLateStep) {
    Load();
    ads->SeeTheAds();
    network.FlushEvents();
    // The reward is already there when the sequence starts, yet the sequence still waits its full
    // time before it looks at the flag.
    ASSERT_TRUE(ads->_videoStatus.load());
    owner->StartRoutine(RewardFor(*ads, *blush));
    stepper.Step(119);
    EXPECT_TRUE(blush->VideoLocked()) << "2 s at 60 fps is 120 frames";
    stepper.Step(1);
    EXPECT_FALSE(blush->VideoLocked());
    EXPECT_FALSE(ads->_videoStatus.load());
    EXPECT_TRUE(engine.log().Contains("Am asteptat2 sec pt BlushNumber"));
    // Sequences resume before the late step, so this frame's badge step
    // already hides the badge.
    EXPECT_FALSE(badge->enabled());
}

TEST_F(AdsFixture, TwoSequencesShareOneRewardAndAMissingRewardChangesNothing) {
    Load();
    // Sits on the same object as the blush entry, so an unlock that went by object instead of by
    // entry class would wrongly open it as well.
    game::ColourEntry& lipstick =
        blush->gameObject().AddComponent<game::ColourEntry>(game::Category::Lipstick);
    lipstick.SetVideoLocked(true);
    owner->StartRoutine(RewardFor(*ads, *blush));
    stepper.Step(30);
    owner->StartRoutine(RewardFor(*ads, *blush));
    ads->HandleUserEarnedReward({10, "coins"});  // arrives before the first wait ends
    // The first wait ends at frame 120 and the second, started 30 frames later, at frame 150. The
    // 30 + 150 = 180 frames cover both: the first sequence takes the reward, and the second finds
    // none and logs nothing.
    stepper.Step(150);
    EXPECT_EQ(engine.log().Count("Am asteptat2 sec pt BlushNumber"), 1u);
    EXPECT_FALSE(blush->VideoLocked());
    EXPECT_TRUE(lipstick.VideoLocked()) << "only the entry's own class is its companion";

    ads->_timeToGetTheReward = 0.5f;
    owner->StartRoutine(RewardFor(*ads, lipstick));
    // A wait of 0.5 s is 30 frames at 60 fps, so 60 frames are well past its end.
    stepper.Step(60);
    EXPECT_TRUE(lipstick.VideoLocked()) << "no reward, no unlock";
    ads->HandleUserEarnedReward({10, "coins"});  // left over: the next sequence takes it
    owner->StartRoutine(RewardFor(*ads, lipstick));
    stepper.Step(30);
    EXPECT_FALSE(lipstick.VideoLocked());
    EXPECT_TRUE(engine.log().Contains("Am asteptat 0.5 sec pt LipstickNumber"));
}

TEST_F(AdsFixture, TheRewardWaitHoldsWhileGameTimeIsPaused) {
    Load();
    owner->StartRoutine(RewardFor(*ads, *blush));
    engine.time().SetPaused(true);  // a full-screen video covers the game
    ads->HandleUserEarnedReward({1, "coins"});
    // Ten seconds of frames, five times the wait, none of which count towards it.
    stepper.Step(600);
    EXPECT_TRUE(blush->VideoLocked());
    engine.time().SetPaused(false);
    // No frame ran between the start of the sequence and the pause, so the full 2 s, 120 frames,
    // are still to come.
    stepper.Step(120);
    EXPECT_FALSE(blush->VideoLocked());
}

TEST(AdsManagerWithoutNetwork, RunsWithoutAdsAfterOneLine) {
    Engine engine;
    AdsManager* ads = nullptr;
    engine.RegisterScene(1, "Game", [&](Scene& s) {
        ads = &s.CreateObject("AdsManager").AddComponent<AdsManager>();
    });
    engine.LoadScene(1);
    headless::FrameStepper(engine).Step(2);
    ads->SeeTheAds();
    ads->ShowBannerWhenReady();
    ads->CreateAndLoadRewardedAd();
    // The count is taken after two frames and three requests, so a line written per frame or per
    // request would fail here.
    EXPECT_EQ(engine.log().Count("No advertising network: the game runs without ads"), 1u);
    EXPECT_EQ(AdsManager::Instance(*engine.scene()), ads);
}

// Repeats the handover twenty times, with a fresh video and a fresh locked entry each round. The
// network is declared before the engine so that it outlives it.
TEST(AdsThreadTest, RewardFlagSetOnTheNetworkThreadIsConsumedOnTheMainThread) {
    headless::ScriptedAdNetwork network;
    Engine engine;
    engine.services().Provide<AdNetwork>(&network);
    AdsManager* ads = nullptr;
    ItemOwner* owner = nullptr;
    std::vector<game::ColourEntry*> entries;
    engine.RegisterScene(1, "Game", [&](Scene& s) {
        ads = &s.CreateObject("AdsManager").AddComponent<AdsManager>();
        owner = &s.CreateObject("Owner").AddComponent<ItemOwner>();
        for (int i = 0; i < 20; ++i) {
            entries.push_back(
                &s.CreateObject("Entry").AddComponent<game::ColourEntry>(game::Category::Blush));
            entries.back()->SetVideoLocked(true);
        }
    });
    engine.LoadScene(1);
    headless::FrameStepper stepper(engine);
    stepper.Step(1);
    // With no wait, a single step is enough for a sequence to start, find the flag and unlock its
    // entry.
    ads->_timeToGetTheReward = 0.0f;
    for (game::ColourEntry* entry : entries) {
        ads->CreateAndLoadRewardedAd();
        ads->SeeTheAds();  // the reward arrives on the network's thread
        // Must come before the sequence starts: with a zero wait the flag is looked at within the
        // next step, and a reward arriving later would leave this entry locked and spill into the
        // next round.
        network.FlushEvents();
        owner->StartRoutine(RewardFor(*ads, *entry));
        stepper.Step(1);
        EXPECT_FALSE(entry->VideoLocked());
    }
}

}  // namespace
