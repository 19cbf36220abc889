#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "platform/AdNetwork.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/GameConfig.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace game {

class BlushNumber;
class CrownsController;
class EarringsController;
class EyeBrowsController;
class EyelasheController;
class EyelinerController;
class EyelinerGlitterController;
class FardController;
class HairController;
class IrisController;
class StickersController;
class EyelashesNumber;
class EyelinersGlitterNumber;
class EyelinersNumber;
class FardNumber;
class LipstickNumber;
class SparklesController;

// The game's only contact with the advertising network: initialises it, keeps
// one banner, one interstitial and one rewarded video, logs every event, and
// turns an earned reward into the reward flag that unlocks a locked item.
//
// Found by type at the moment of use (AdsManager::Instance); nothing keeps a
// reference to it.
class AdsManager : public engine::Behaviour {
  public:
    void Start() override;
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

    // A reward-completion sequence for a locked item: started by the caller
    // on its own object, it waits _timeToGetTheReward seconds of game time,
    // then unlocks the item (and its companion on the same object) if the
    // reward was earned meanwhile, consuming the reward flag.
    // The colour entries whose companion is the look's accessory swapper on
    // the same object; the blush and lipstick entries are their own.
    engine::Routine RewardComplete(FardNumber& obj);
    engine::Routine RewardComplete(EyelashesNumber& obj);
    engine::Routine RewardComplete(EyelinersNumber& obj);
    engine::Routine RewardComplete(EyelinersGlitterNumber& obj);
    engine::Routine RewardComplete(BlushNumber& obj);
    engine::Routine RewardComplete(LipstickNumber& obj);
    engine::Routine RewardComplete(SparklesController& obj);
    // The accessory swappers that wait for the reward are their own companions.
    engine::Routine RewardComplete(StickersController& obj);
    engine::Routine RewardComplete(HairController& obj);
    engine::Routine RewardComplete(CrownsController& obj);
    engine::Routine RewardComplete(EarringsController& obj);
    engine::Routine RewardComplete(IrisController& obj);
    engine::Routine RewardComplete(EyeBrowsController& obj);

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

  private:
    // What a reward sequence writes when it unlocks: `first` + the wait +
    // `second`, or a fixed line (which names 5 seconds whatever the wait).
    struct RewardLine {
        std::string_view first;
        std::string_view second;
        bool withWait = true;
    };

    engine::AdRequest CreateAdRequest() const;
    void ShowBanner();
    engine::AdNetwork* Network();
    const engine::GameConfig& Config();

    // The one reward sequence behind every RewardComplete overload.
    template <class Item, class Companion>
    engine::Routine RewardSequence(Item* obj, RewardLine line) {
        co_await engine::WaitForSeconds{_timeToGetTheReward};
        if (!_videoStatus.load()) {
            co_return;
        }
        engine().log().Write(line.withWait ? std::string(line.first) +
                                                 engine::ShortNumber(_timeToGetTheReward) +
                                                 std::string(line.second)
                                           : std::string(line.first));
        obj->SetVideoLocked(false);
        if (Companion* companion = obj->gameObject().template GetComponent<Companion>()) {
            companion->SetVideoLocked(false);
        }
        _videoStatus.store(false);
    }

    void Log(const std::string& line);

    std::unique_ptr<engine::GameConfig> ownConfig_;
    bool warnedNoNetwork_ = false;
};

}  // namespace game
