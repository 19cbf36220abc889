#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/core/FrameSystem.h"

namespace engine {

class Engine;
class GameObject;

// How the demo network behaves, so that every path of the game's ads can be
// tried by hand. Read at the moment of each load or show.
struct DemoAdSettings {
    bool initSucceeds = true;
    double loadDelay = 1.0;  // seconds of real time a load takes
    bool bannerFills = true;
    bool interstitialFills = true;
    bool rewardedFills = true;
    std::string noFillMessage = "No fill";
    bool rewardedShowFails = false;
    std::string showFailMessage = "The video could not be played";
    double rewardedSeconds = 15;     // the video's length; the reward comes at its end
    double interstitialSeconds = 5;  // how long an interstitial runs
    double closableAfter = 5;        // the close button appears after this (or at the end)
    bool closeAtEnd = false;         // the ad closes itself when its time is up
    Reward reward{10, "coins"};
    // Where a tap on the banner or on "Learn more" leads, once a grown-up
    // has passed the gate.
    std::string clickAddress = "https://www.example.com/";
    int bannerSortingOrder = 1000;  // over the game's UI
    int coverSortingOrder = 2000;   // over everything, banner included
};

// An ad network for the desktop that needs no account and no connection. It
// draws its ads into the current scene as UI objects on the 1080 x 1920 canvas:
//  - "DemoBanner": a strip at the banner's edge (the smart banner spans the
//    width) reading "Demo banner", inactive while the banner is hidden (it
//    then neither draws nor takes touches); a tap on it asks the application to open
//    `clickAddress`, which waits for the grown-ups gate: only once the gate
//    lets it through is it a click (opening, leaving application, closed);
//  - "DemoAd": full screen, with a title, a "Countdown" text counting the
//    seconds left, a "CloseButton" that appears after `closableAfter` seconds
//    and, on an interstitial, a "LearnMoreButton" (leaving application).
// A rewarded ad earns its reward when its countdown ends; closing it earlier
// earns nothing. While a full-screen ad covers the game, game time is paused
// and the cover listener is told (the program mutes the game's sound), as a
// phone pauses the app. Countdowns and load delays run on real time.
//
// The program adds it to the engine as a frame system (it does its work in
// the animation step) and provides it as the AdNetwork service; it must
// outlive the engine. Its views follow scene loads: a banner on screen
// reappears in the next scene.
class DemoAdNetwork : public AdNetwork, public FrameSystem {
  public:
    explicit DemoAdNetwork(Engine& engine, DemoAdSettings settings = {});
    ~DemoAdNetwork() override;

    DemoAdSettings& settings() { return settings_; }
    // The close button (what a tap on it does): false unless a full-screen
    // ad is showing and may be closed yet.
    bool CloseCover();
    // Seconds the covering ad has been showing; none if nothing covers.
    std::optional<double> coverElapsed() const;

    void Animate(Scene& scene, float deltaTime) override;
    void SceneUnloading(Scene& scene) override;

  protected:
    AdInitStatus OnInitialize(const std::string& applicationId) override;
    void OnCreated(const std::shared_ptr<detail::AdSlot>& ad) override;
    void OnLoad(const std::shared_ptr<detail::AdSlot>& ad, const AdRequest& request) override;
    void OnShow(const std::shared_ptr<detail::AdSlot>& ad) override;
    void OnDestroyed(const std::shared_ptr<detail::AdSlot>& ad) override;
    void OnCoverChanged(bool covering) override;
    void OnBannerHiddenChanged(const std::shared_ptr<detail::AdSlot>& ad) override;

  private:
    // A UI object of ours in a scene; knows when the scene took it away.
    struct View {
        GameObject* object = nullptr;
        std::shared_ptr<bool> alive;
        bool valid() const { return alive && *alive; }
    };
    struct PendingLoad {
        std::shared_ptr<detail::AdSlot> ad;
        double due;
        bool fills;
    };
    struct Cover {
        std::shared_ptr<detail::AdSlot> ad;
        double duration = 0;
        double closableAt = 0;
        double startedAt = 0;  // on the network's clock
        bool rewardGiven = false;
        View view;
        GameObject* countdown = nullptr;
        GameObject* closeButton = nullptr;
    };

    // The network's clock as of now: a request made during a frame, before
    // the animation step, counts from after this frame's delta.
    double Now() const;
    double Elapsed() const;
    void SyncViews(Scene& scene);
    View MakeBannerView(Scene& scene, const std::shared_ptr<detail::AdSlot>& ad);
    void MakeCoverView(Scene& scene);
    void UpdateCoverView();
    void RemoveView(View& view);
    // A tap on an ad: its page opens through the application (behind the
    // grown-ups gate, as every address); the click's events come once the
    // gate has let it through.
    void ClickThrough(const std::weak_ptr<detail::AdSlot>& ad);

    Engine& engine_;
    DemoAdSettings settings_;
    std::map<std::uint64_t, std::shared_ptr<detail::AdSlot>> banners_;  // live banners
    std::map<std::uint64_t, View> bannerViews_;
    std::vector<PendingLoad> loads_;
    std::optional<Cover> cover_;
    bool pausedBeforeCover_ = false;
    double clock_ = 0;              // real seconds seen by this network
    std::uint64_t clockFrame_ = 0;  // the frame that last advanced it
    // Held by a click waiting at the gate: gone with the network.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
