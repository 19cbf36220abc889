#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "salon/GameConfig.h"

namespace game {

// The game's only contact with the advertising network: initialises it, keeps
// one banner, one interstitial and one rewarded video, logs every event, and
// turns an earned reward into the reward flag that unlocks a locked item.
//
// Found by type at the moment of use (AdsManager::Instance); nothing keeps a
// reference to it.
class AdsManager : public engine::Behaviour {
  public:
    // A rewarded video that fails to load is asked for again after
    // kRewardedRetrySeconds, doubling each time, at most kRewardedRetries
    // times in a row; a loaded one starts the count again.
    static constexpr int kRewardedRetries = 5;
    static constexpr float kRewardedRetrySeconds = 2.0f;

    void Start() override;
    // The next rewarded video is asked for here, on the main thread, once
    // the last one closed, failed to show or failed to load; the close of a
    // full-screen ad is answered with "Menu" here too.
    void Update() override;
    // The banner is the network's view laid over the game: under a cover (a
    // panel, the grown-ups gate and its note, a full-screen ad) it would
    // draw over the cover and take the touches meant for it, so it is
    // hidden while any cover is up, and shown again when the last one goes.
    void LateUpdate() override;
    // The ads go with the manager: no event of theirs runs after this.
    void OnDestroy() override;

    void CreateAndLoadRewardedAd();
    void ShowBannerWhenReady() { ShowBanner(); }
    void ActivateBanner() { ShowBanner(); }
    void DestroyBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    void DestroyInter();

    // Shows the rewarded video if one is loaded; otherwise nothing.
    void SeeTheAds();
    // Whether SeeTheAds() would show a video now.
    bool RewardedVideoReady() const { return rewardedAd && rewardedAd->IsLoaded(); }

    // What a reward-completion sequence writes when it unlocks: `first` +
    // the wait + `second`, or `first` alone (a fixed line).
    struct RewardLine {
        std::string_view first;
        std::string_view second;
        bool withWait = true;
    };

    // A reward-completion sequence for a locked item: started by the caller
    // on its own object, it waits _timeToGetTheReward seconds of game time,
    // then, if the reward was earned meanwhile, writes the line, unlocks the
    // item and its companion (another lockable item on the same object, or
    // null), consumes the reward flag and puts the item on (`putOn`, the
    // item's own tap now that it is unlocked: its picture, sparkles and
    // sound). Any item with SetVideoLocked(bool) fits: colour entries,
    // accessory swappers, sparkle items.
    template <class Item, class Line>
    engine::Routine UnlockAfterReward(Item& item, Item* companion, Line line,
                                      std::function<void()> putOn = {}) {
        const RewardLine words{line.first, line.second, line.withWait};
        co_await engine::WaitForSeconds{_timeToGetTheReward};
        if (!_videoStatus.load()) {
            co_return;
        }
        engine().log().Write(words.withWait ? std::string(words.first) +
                                                  engine::ShortNumber(_timeToGetTheReward) +
                                                  std::string(words.second)
                                            : std::string(words.first));
        item.SetVideoLocked(false);
        if (companion != nullptr) {
            companion->SetVideoLocked(false);
        }
        _videoStatus.store(false);
        if (putOn) {
            putOn();
        }
    }

    // Banner events.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const engine::AdError& error);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    // Interstitial events.
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const engine::AdError& error);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    // Rewarded video events.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const engine::AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const engine::AdError& error);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const engine::Reward& reward);

    static AdsManager* Instance(engine::Scene& scene);

    // The SDK's objects.
    std::unique_ptr<engine::InterstitialAd> interstitial;
    std::unique_ptr<engine::BannerView> bannerView;
    std::unique_ptr<engine::RewardedAd> rewardedAd;

    // Scene values.
    bool _testingAds = false;
    // The reward flag: stored by the earned-reward handler on the network's
    // thread, read and cleared by the reward sequences on the main thread.
    std::atomic<bool> _videoStatus{false};
    float _timeToGetTheReward = 2.0f;

    // The request every ad is loaded with: the same safe form for the
    // banner, the interstitial and the rewarded video.
    static engine::AdRequest CreateAdRequest();

  private:
    void ShowBanner();
    engine::AdNetwork* Network();
    const GameConfig& Config();

    void Log(const std::string& line);

    std::unique_ptr<GameConfig> ownConfig_;
    bool warnedNoNetwork_ = false;

    // What the rewarded video's events ask of the main thread: set on the
    // network's thread, taken by Update.
    enum class RewardedNext : int { Nothing, Reload, Retry };
    std::atomic<RewardedNext> rewardedNext_{RewardedNext::Nothing};
    int rewardedFailures_ = 0;  // failed loads in a row (main thread)
    // A full-screen ad was closed: the close is answered on the main thread.
    std::atomic<bool> closedSound_{false};
    bool retryPending_ = false;
    void RetryRewardedAd();
};

}  // namespace game
