#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/core/FrameSystem.h"

namespace engine::headless {

// How the scripted network answers. Read at the moment of each call, so a
// test may change it between calls.
struct ScriptedAdSettings {
    bool initSucceeds = true;
    std::string initFailure = "The network refused to start";

    bool fill = true;  // loads succeed
    AdError loadError{AdError::kNoFill, "No fill"};

    bool showSucceeds = true;  // rewarded ads only: interstitials have no failed-to-show
    AdError showError{AdError::kInternal, "The ad could not be shown"};

    bool earnReward = true;  // a rewarded ad is watched to the end
    Reward reward{10, "coins"};

    // A shown ad stays open (after its opening event) until EndShow().
    bool holdShow = false;

    // When the answers come. With neither set they come within the call that
    // asked (Load, Show); their events still arrive on the event thread.
    bool manual = false;  // held until DeliverPending()
    double delay = 0;     // or held until Advance() has moved this many seconds
};

// What the game asked of the network, in order (for tests of the game's ads).
struct AdCall {
    enum class Type { Initialize, Create, Load, Show, Destroy };
    Type type;
    AdKind kind = AdKind::Banner;
    std::uint64_t adId = 0;
    std::string id;  // the application identifier, or the ad's unit identifier
    AdSize size;
    AdPosition position = AdPosition::Top;
    AdRequest request;  // for loads
};

// An ad network that tests drive: fill or not, fail to show, earn or not, and
// when each answer comes. Events are still raised on the network's own
// thread, so handlers meet the same threading as with a real network.
// Added to the engine as a frame system it advances with real frame time.
class ScriptedAdNetwork : public AdNetwork, public FrameSystem {
  public:
    explicit ScriptedAdNetwork(ScriptedAdSettings settings = {});
    ~ScriptedAdNetwork() override;

    ScriptedAdSettings& settings() { return settings_; }

    // Runs every held answer now, in order, and waits until their events
    // (and all raised before) have been delivered.
    void DeliverPending();
    // Moves the network's clock and runs the answers that became due.
    void Advance(double seconds);
    std::size_t pendingAnswers() const { return pending_.size(); }

    // Ends the show of the ad covering the game (with holdShow): the reward
    // if `earned`, then closed. False if no ad is showing.
    bool EndShow(bool earned);
    // The player taps a banner on screen or a showing interstitial.
    bool Click(std::uint64_t adId);

    const std::vector<AdCall>& calls() const { return calls_; }
    // The newest live ad of this kind, if any.
    std::optional<std::uint64_t> LatestAd(AdKind kind) const;
    // Destroyed for an ad that is gone (or never was).
    AdStatus StatusOf(std::uint64_t adId) const;
    std::size_t liveAds() const { return ads_.size(); }

    // Frame system: advances by the frame's real delta.
    void Animate(Scene& scene, float deltaTime) override;

  protected:
    AdInitStatus OnInitialize(const std::string& applicationId) override;
    void OnCreated(const std::shared_ptr<detail::AdSlot>& ad) override;
    void OnLoad(const std::shared_ptr<detail::AdSlot>& ad, const AdRequest& request) override;
    void OnShow(const std::shared_ptr<detail::AdSlot>& ad) override;
    void OnDestroyed(const std::shared_ptr<detail::AdSlot>& ad) override;
    void OnShowRefused(const std::shared_ptr<detail::AdSlot>& ad) override;

  private:
    struct Answer {
        double due;
        bool manual;
        std::function<void()> run;
    };
    void Schedule(std::function<void()> run);
    void RunDue(bool all);

    ScriptedAdSettings settings_;
    std::vector<AdCall> calls_;
    std::map<std::uint64_t, std::shared_ptr<detail::AdSlot>> ads_;
    std::vector<Answer> pending_;
    std::shared_ptr<detail::AdSlot> shown_;  // the ad covering the game
    double clock_ = 0;
    bool running_ = false;
};

}  // namespace engine::headless
