/*
 * Loads and shows the banner, interstitial and rewarded ads and turns their events into work for
 * the game loop. Handlers may run on another thread, so they leave requests in atomic fields, and
 * Update picks these up to reload a video or play the closing sound. The rewarded video is loaded
 * at Start and again after it closes or fails to show; a failed load is retried after growing
 * waits. The banner and the interstitial load only when asked for. Without an ad network the
 * methods that would load an ad return early.
 */
#include "ads/AdsManager.h"

#include "sound/SoundManager.h"

#include "platform/core/Engine.h"
#include "platform/world/PointerCover.h"
#include "salon/GameConfig.h"

namespace game {

using engine::AdError;
using engine::AdRequest;
using engine::Reward;

void AdsManager::Log(const std::string& line) {
    engine().log().Write(line);
}

// Callers must be ready for null, as SpawnSparkle is, when the scene has no manager.
AdsManager* AdsManager::Instance(engine::Scene& scene) {
    return scene.FindCached<AdsManager>();
}

// Returns null when no network is registered. The lack is logged once, although every load asks
// again.
engine::AdNetwork* AdsManager::Network() {
    engine::AdNetwork* network = engine().services().Get<engine::AdNetwork>();
    if (network == nullptr && !warnedNoNetwork_) {
        warnedNoNetwork_ = true;
        Log("No advertising network: the game runs without ads");
    }
    return network;
}

// Falls back to a default GameConfig when none is registered. It is made once and kept as a
// member, so the returned reference stays valid after the call.
const GameConfig& AdsManager::Config() {
    if (const auto* config = engine().services().Get<GameConfig>()) {
        return *config;
    }
    if (!ownConfig_) {
        ownConfig_ = std::make_unique<GameConfig>();
    }
    return *ownConfig_;
}

void AdsManager::Start() {
    engine::AdNetwork* network = Network();
    if (network == nullptr) {
        return;
    }
    network->SetPauseOnBackground(true);
    // Initialized before the first load is requested below.
    network->Initialize(_testingAds ? Config().adsTestApplicationId : Config().adsApplicationId);
    CreateAndLoadRewardedAd();
}

void AdsManager::Update() {
    // The exchange reads and clears the flag in one step, so a close reported from another thread
    // in between is neither lost nor played twice.
    if (closedSound_.exchange(false)) {
        SoundManager::PlayIn(scene(), "Menu");
    }
    // A loaded video ends the run of failures, so the next failed load starts again from the
    // shortest wait.
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedFailures_ = 0;
    }
    // There is one slot, not a queue: if two events arrive between frames, the later request
    // replaces the earlier one.
    switch (rewardedNext_.exchange(RewardedNext::Nothing)) {
        case RewardedNext::Nothing:
            break;
        case RewardedNext::Reload:
            CreateAndLoadRewardedAd();
            break;
        case RewardedNext::Retry:
            if (retryPending_) {
                break;  // one retry at a time, whichever load failed
            }
            // Gives up after kRewardedRetries waits in a row. The limit also keeps the shift below
            // small.
            if (rewardedFailures_ >= kRewardedRetries) {
                Log("The rewarded video could not be loaded; asking again at the next play");
                rewardedFailures_ = 0;
                break;
            }
            retryPending_ = true;
            // The wait doubles with each failure: with 0, 1 and 2 earlier failures it is 1, 2 and
            // 4 times kRewardedRetrySeconds. The count goes up only after the wait is worked out,
            // so the first retry uses the plain base.
            Invoke(&AdsManager::RetryRewardedAd,
                   kRewardedRetrySeconds * static_cast<float>(1 << rewardedFailures_));
            ++rewardedFailures_;
            break;
    }
}

void AdsManager::RetryRewardedAd() {
    // Cleared before the load, so that if this one fails too, Update can schedule the next retry.
    retryPending_ = false;
    CreateAndLoadRewardedAd();
}

void AdsManager::LateUpdate() {
    if (!bannerView) {
        return;
    }
    // Hides the banner while a pointer cover is in the scene and shows it again afterwards.
    // Comparing with hidden() means the network is called only on a change, not every frame.
    const bool covered = engine::PointerCover::AnyIn(scene());
    if (covered && !bannerView->hidden()) {
        bannerView->Hide();
    } else if (!covered && bannerView->hidden()) {
        bannerView->Show();
    }
}

void AdsManager::OnDestroy() {
    // The ads' handlers capture `this`, so the manager lets go of its ads when it is destroyed.
    rewardedAd.reset();
    bannerView.reset();
    interstitial.reset();
}

void AdsManager::CreateAndLoadRewardedAd() {
    engine::AdNetwork* network = Network();
    if (network == nullptr) {
        return;
    }
    // The previous rewarded video is dropped with the old object.
    rewardedAd = network->CreateRewardedAd(Config().adsRewardedUnitId);
    // Handlers are attached before LoadAd, so an event that comes back quickly already has its
    // listener. The new object starts with none, so all six are added on each load.
    rewardedAd->OnAdLoaded += [this] { HandleRewardedAdLoaded(); };
    rewardedAd->OnAdFailedToLoad += [this](const AdError& e) { HandleRewardedAdFailedToLoad(e); };
    rewardedAd->OnAdOpening += [this] { HandleRewardedAdOpening(); };
    rewardedAd->OnAdFailedToShow += [this](const AdError& e) { HandleRewardedAdFailedToShow(e); };
    rewardedAd->OnUserEarnedReward += [this](const Reward& r) { HandleUserEarnedReward(r); };
    rewardedAd->OnAdClosed += [this] { HandleRewardedAdClosed(); };
    rewardedAd->LoadAd(CreateAdRequest());
}

AdRequest AdsManager::CreateAdRequest() {
    // A game for children: every request, the banner's and the
    // interstitial's too, asks for child-directed treatment and for ads not
    // chosen from what is known of the player, and tells the network nothing
    // about the player (no gender, no birthday, no location).
    return AdRequest::Builder()
        .AddTestDevice("SIMULATOR")
        .AddTestDevice("2305920568FEBEDD2372723895DAAADE")
        .AddKeyword("game")
        .TagForChildDirectedTreatment(true)
        .SetNonPersonalizedAds(true)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

void AdsManager::ShowBanner() {
    engine::AdNetwork* network = Network();
    if (network == nullptr) {
        return;
    }
    // Each call builds a new banner, so the old one is destroyed first and does not stay on the
    // screen beside it.
    if (bannerView) {
        bannerView->Destroy();
    }
    bannerView =
        network->CreateBanner(_testingAds ? Config().adsTestBannerUnitId : Config().adsBannerUnitId,
                              engine::AdSize::SmartBanner(), engine::AdPosition::Top);
    bannerView->OnAdLoaded += [this] { HandleAdLoaded(); };
    bannerView->OnAdFailedToLoad += [this](const AdError& e) { HandleAdFailedToLoad(e); };
    bannerView->OnAdOpening += [this] { HandleAdOpened(); };
    bannerView->OnAdClosed += [this] { HandleAdClosed(); };
    bannerView->OnAdLeavingApplication += [this] { HandleAdLeftApplication(); };
    bannerView->LoadAd(CreateAdRequest());
}

void AdsManager::DestroyBanner() {
    if (bannerView) {
        bannerView->Destroy();
    }
}

// Only starts the load. ShowInterstitial has to be called later, once the ad has had time to
// arrive.
void AdsManager::RequestInterstitial() {
    engine::AdNetwork* network = Network();
    if (network == nullptr) {
        return;
    }
    interstitial = network->CreateInterstitial(Config().adsInterstitialUnitId);
    interstitial->OnAdLoaded += [this] { HandleInterstitialLoaded(); };
    interstitial->OnAdFailedToLoad +=
        [this](const AdError& e) { HandleInterstitialFailedToLoad(e); };
    interstitial->OnAdOpening += [this] { HandleInterstitialOpened(); };
    interstitial->OnAdClosed += [this] { HandleInterstitialClosed(); };
    interstitial->OnAdLeavingApplication += [this] { HandleInterstitialLeftApplication(); };
    interstitial->LoadAd(CreateAdRequest());
}

void AdsManager::ShowInterstitial() {
    // An interstitial that is absent or still loading is skipped silently; the call neither waits
    // for it nor requests one.
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
    }
}

void AdsManager::DestroyInter() {
    if (interstitial) {
        interstitial->Destroy();
    }
}

void AdsManager::SeeTheAds() {
    // Returns without a result: the reward comes later, through HandleUserEarnedReward, and a
    // video that is not ready is simply not shown.
    if (RewardedVideoReady()) {
        rewardedAd->Show();
    }
}

// The event handlers may run on the ad network's thread: they only write log
// lines (the log is thread-safe) and store the atomic reward flag.
void AdsManager::HandleAdLoaded() {
    Log("HandleAdLoaded event received");
}
void AdsManager::HandleAdFailedToLoad(const AdError& error) {
    Log("HandleFailedToReceiveAd event received with message: " + error.message);
}
void AdsManager::HandleAdOpened() {
    Log("HandleAdOpened event received");
}
void AdsManager::HandleAdClosed() {
    Log("HandleAdClosed event received");
}
void AdsManager::HandleAdLeftApplication() {
    Log("HandleAdLeftApplication event received");
}

void AdsManager::HandleInterstitialLoaded() {
    Log("HandleInterstitialLoaded event received");
}
void AdsManager::HandleInterstitialFailedToLoad(const AdError& error) {
    Log("HandleInterstitialFailedToLoad event received with message: " + error.message);
}
void AdsManager::HandleInterstitialOpened() {
    Log("HandleInterstitialOpened event received");
}
void AdsManager::HandleInterstitialClosed() {
    Log("HandleInterstitialClosed event received");
    // The sound is left to Update, because this handler may be on the network's thread and must
    // not touch the scene.
    closedSound_.store(true);
}
void AdsManager::HandleInterstitialLeftApplication() {
    Log("HandleInterstitialLeftApplication event received");
}

void AdsManager::HandleRewardedAdLoaded() {
    Log("HandleRewardedAdLoaded event received");
    Log("1 Haha");
}
void AdsManager::HandleRewardedAdFailedToLoad(const AdError& error) {
    Log("HandleRewardedAdFailedToLoad event received with message: " + error.message);
    Log("2 Haha");
    // A failed load asks for Retry, which waits longer each time, so a device without a connection
    // does not ask for a video every frame.
    rewardedNext_.store(RewardedNext::Retry);
}
void AdsManager::HandleRewardedAdOpening() {
    Log("HandleRewardedAdOpening event received");
    Log("3 Haha");
}
void AdsManager::HandleRewardedAdFailedToShow(const AdError& error) {
    Log("HandleRewardedAdFailedToShow event received with message: " + error.message);
    Log("5 Haha");
    // A failed show asks for Reload instead: the next Update creates a new video at once, without
    // a wait and without counting a failure.
    rewardedNext_.store(RewardedNext::Reload);
}
void AdsManager::HandleRewardedAdClosed() {
    Log("HandleRewardedAdClosed event received");
    Log("6 Haha");
    // A closed video has been used up, so a new one is loaded for the next offer, whether or not
    // the player earned the reward.
    rewardedNext_.store(RewardedNext::Reload);
    closedSound_.store(true);
}
void AdsManager::HandleUserEarnedReward(const Reward& reward) {
    Log("HandleRewardedAdRewarded event received for " + engine::ShortNumber(reward.amount) + " " +
        reward.type);
    Log("7 Haha");
    // Set here and not on closing, so a video closed early leaves the flag as it was.
    _videoStatus.store(true);
}

}  // namespace game
