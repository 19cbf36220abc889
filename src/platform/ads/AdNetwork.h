#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/AdEventThread.h"
#include "platform/ads/AdTypes.h"

namespace engine {

// The advertising SDK as the game sees it: initialise, then create banners,
// interstitials and rewarded ads, subscribe to their events and load them.
//
// Threads. Every operation of the network and of its ad objects is for the
// main thread. Events arrive on the network's own event thread, never on the
// main thread, in the order the network raised them. A handler must be quick,
// must not call operations of the network or of an ad and must not wait for
// the main thread; what it shares with the game must be thread-safe (the log,
// an atomic flag).
//
// Lifetimes. Destroying an ad object (or calling its Destroy()) silences it:
// once that returns no handler of it is running and none will run, so its
// handlers may point at the object that owns the ad. An ad object may outlive
// its network; it then does nothing.

class AdNetwork;
class AdObject;

namespace detail {
struct AdSlot;
struct AdNetworkLink {
    AdNetwork* network = nullptr;  // null once the network is gone (main thread only)
};
}  // namespace detail

// One event of an ad object with any number of handlers, run in the order
// they were added:  `rewardedAd->OnAdLoaded += [this] { ... };`
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    explicit AdEvent(std::mutex& mutex) : mutex_(mutex) {}
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    AdEvent& operator+=(Handler handler) {
        Subscribe(std::move(handler));
        return *this;
    }
    void Subscribe(Handler handler) {
        if (handler) {
            std::lock_guard lock(mutex_);
            handlers_.push_back(std::move(handler));
        }
    }
    std::size_t handlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

  private:
    friend struct detail::AdSlot;
    // With the ad's lock held (the event thread).
    void InvokeLocked(Args... args) const {
        for (const Handler& h : handlers_) {
            h(args...);
        }
    }

    std::mutex& mutex_;
    std::vector<Handler> handlers_;
};

namespace detail {
// What an ad object shares with its network and with the events in flight.
struct AdSlot {
    AdSlot(AdKind kind, std::uint64_t id, std::string unitId, AdSize size, AdPosition position)
        : kind(kind), id(id), unitId(std::move(unitId)), size(size), position(position) {}

    const AdKind kind;
    const std::uint64_t id;
    const std::string unitId;
    const AdSize size;
    const AdPosition position;
    AdStatus status = AdStatus::Idle;  // main thread only
    bool hidden = false;               // a banner kept off the screen (main thread only)

    // Held while handlers run and while the ad is silenced, so that silencing
    // waits for a handler in flight.
    mutable std::mutex mutex;
    bool open = true;  // guarded by mutex
    AdEvent<> loaded{mutex};
    AdEvent<const AdError&> failedToLoad{mutex};
    AdEvent<> opening{mutex};
    AdEvent<const AdError&> failedToShow{mutex};
    AdEvent<const Reward&> earnedReward{mutex};
    AdEvent<> closed{mutex};
    AdEvent<> leavingApplication{mutex};

    // Event thread: runs the event's handlers unless the ad was silenced.
    void Deliver(AdEventType type, const AdError& error, const Reward& reward) const;
    // Main thread: no handler runs once this returns.
    void Silence();
};
}  // namespace detail

// What the three kinds of ad object share. Not copyable; owned by the game
// (one owner, usually a field of the behaviour that made it).
class AdObject {
  public:
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;
    virtual ~AdObject();

    AdKind kind() const;
    // Unique among the ads of one network, from 1.
    std::uint64_t id() const;
    const std::string& unitId() const;
    AdStatus status() const;

  protected:
    AdObject(std::shared_ptr<detail::AdSlot> slot, std::shared_ptr<detail::AdNetworkLink> link);
    AdNetwork* network() const { return link_->network; }
    void LoadImpl(const AdRequest& request);
    bool IsLoadedImpl() const;
    void ShowImpl();
    void DestroyImpl();
    void SetHiddenImpl(bool hidden);

    std::shared_ptr<detail::AdSlot> slot_;

  private:
    std::shared_ptr<detail::AdNetworkLink> link_;
};

// A strip at an edge of the screen; it shows itself once loaded and stays
// until destroyed. Raises loaded, failed to load, opening (the player tapped
// it), leaving application and closed (the player came back).
class BannerView final : public AdObject {
  public:
    AdEvent<>& OnAdLoaded;
    AdEvent<const AdError&>& OnAdFailedToLoad;
    AdEvent<>& OnAdOpening;
    AdEvent<>& OnAdClosed;
    AdEvent<>& OnAdLeavingApplication;

    void LoadAd(const AdRequest& request) { LoadImpl(request); }
    // Takes the banner off the screen and silences it; the object may then be dropped.
    void Destroy() { DestroyImpl(); }
    // Takes the banner off the screen for a while, loaded or not: hidden, it
    // neither draws nor takes touches. Show() puts it back. A banner starts
    // shown; one that loads while hidden stays hidden until shown.
    void Hide() { SetHiddenImpl(true); }
    void Show() { SetHiddenImpl(false); }
    bool hidden() const;
    AdSize size() const;
    AdPosition position() const;

  private:
    friend class AdNetwork;
    BannerView(std::shared_ptr<detail::AdSlot> slot, std::shared_ptr<detail::AdNetworkLink> link);
};

// A full-screen ad shown between moments of play. Raises loaded, failed to
// load, opening, leaving application and closed.
class InterstitialAd final : public AdObject {
  public:
    AdEvent<>& OnAdLoaded;
    AdEvent<const AdError&>& OnAdFailedToLoad;
    AdEvent<>& OnAdOpening;
    AdEvent<>& OnAdClosed;
    AdEvent<>& OnAdLeavingApplication;

    void LoadAd(const AdRequest& request) { LoadImpl(request); }
    bool IsLoaded() const { return IsLoadedImpl(); }
    // Covers the game if loaded; does nothing otherwise.
    void Show() { ShowImpl(); }
    void Destroy() { DestroyImpl(); }

  private:
    friend class AdNetwork;
    InterstitialAd(std::shared_ptr<detail::AdSlot> slot,
                   std::shared_ptr<detail::AdNetworkLink> link);
};

// A full-screen video that earns the player a reward when watched to the end.
// Raises loaded, failed to load, opening, failed to show, user earned reward
// and closed; a show raises opening, then (if watched) user earned reward,
// then closed, or failed to show alone.
class RewardedAd final : public AdObject {
  public:
    AdEvent<>& OnAdLoaded;
    AdEvent<const AdError&>& OnAdFailedToLoad;
    AdEvent<>& OnAdOpening;
    AdEvent<const AdError&>& OnAdFailedToShow;
    AdEvent<const Reward&>& OnUserEarnedReward;
    AdEvent<>& OnAdClosed;

    void LoadAd(const AdRequest& request) { LoadImpl(request); }
    bool IsLoaded() const { return IsLoadedImpl(); }
    // Covers the game if loaded; raises failed to show otherwise.
    void Show() { ShowImpl(); }
    void Destroy() { DestroyImpl(); }

  private:
    friend class AdNetwork;
    RewardedAd(std::shared_ptr<detail::AdSlot> slot, std::shared_ptr<detail::AdNetworkLink> link);
};

// The network. The base keeps the rules that every network follows (status
// of each ad, what may be loaded or shown when, the event thread); a
// backend decides what happens and when, through the hooks below.
//
// The network must outlive the engine it serves (a frame system or service
// of it): declare it before the engine.
class AdNetwork {
  public:
    virtual ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Whether the app is paused while it is in the background (an iOS option).
    void SetPauseOnBackground(bool pause);
    bool pauseOnBackground() const { return pauseOnBackground_; }

    // Starts the network; ads can be loaded at once (nothing waits for the
    // completion, which arrives on the event thread). Loads made before
    // Initialize, or after a failed one, fail with the reason.
    void Initialize(std::string applicationId,
                    std::function<void(const AdInitStatus&)> onComplete = {});
    bool initialized() const { return initialized_; }
    const std::string& applicationId() const { return applicationId_; }

    std::unique_ptr<BannerView> CreateBanner(std::string unitId, AdSize size, AdPosition position);
    std::unique_ptr<InterstitialAd> CreateInterstitial(std::string unitId);
    std::unique_ptr<RewardedAd> CreateRewardedAd(std::string unitId);

    // Blocks until every event raised so far has been delivered (tests, and
    // an orderly shutdown). Returns at once on the event thread.
    void FlushEvents() { events_.Flush(); }
    // Headless runs, whose game time runs far faster than the clock: each
    // event is still delivered on the event thread, but the main thread
    // waits for it where it was raised, so it lands at a fixed point of game
    // time and every run of a script is the same. Off (the window): events
    // arrive whenever the event thread gets to them, as a phone's SDK's do.
    void SetDeliveryAtRaise(bool atRaise) { deliveryAtRaise_ = atRaise; }
    bool deliveryAtRaise() const { return deliveryAtRaise_; }
    bool OnEventThread() const { return events_.IsCurrentThread(); }
    // Whether a full-screen ad covers the game: from its opening until it
    // closes (or is destroyed). The listener hears each change on the main
    // thread; the program mutes the game's sound with it.
    bool coveringGame() const { return covering_ != nullptr; }
    void SetCoverListener(std::function<void(bool covering)> listener);

  protected:
    AdNetwork();

    // Hooks, all called on the main thread.
    // Decides whether the network starts; the default refuses an empty
    // application identifier.
    virtual AdInitStatus OnInitialize(const std::string& applicationId);
    virtual void OnCreated(const std::shared_ptr<detail::AdSlot>& /*ad*/) {}
    // A load was asked for and is allowed: answer later (or at once) with
    // LoadSucceeded or LoadFailed.
    virtual void OnLoad(const std::shared_ptr<detail::AdSlot>& ad, const AdRequest& request) = 0;
    // A loaded full-screen ad is to be shown: it covers the game from now on.
    // Answer with Opened, then EarnedReward (rewarded, if earned) and Closed;
    // or ShowFailed.
    virtual void OnShow(const std::shared_ptr<detail::AdSlot>& ad) = 0;
    // The ad was destroyed (or its object dropped): forget it. It is already
    // silenced; if it was covering the game it no longer does.
    virtual void OnDestroyed(const std::shared_ptr<detail::AdSlot>& ad) = 0;
    // A banner was hidden or shown again (its `hidden` says which).
    virtual void OnBannerHiddenChanged(const std::shared_ptr<detail::AdSlot>& /*ad*/) {}
    // A show that did not go ahead (not loaded, used, another ad covering
    // the game); a rewarded ad has raised failed to show, an interstitial nothing.
    virtual void OnShowRefused(const std::shared_ptr<detail::AdSlot>& /*ad*/) {}

    // Results, on the main thread. Each checks that it fits the ad's status
    // (a late answer for a destroyed or reloaded ad is dropped), updates the
    // status and raises the event on the event thread. They return whether
    // they did.
    bool LoadSucceeded(const std::shared_ptr<detail::AdSlot>& ad);
    bool LoadFailed(const std::shared_ptr<detail::AdSlot>& ad, AdError error);
    bool Opened(const std::shared_ptr<detail::AdSlot>& ad);
    bool EarnedReward(const std::shared_ptr<detail::AdSlot>& ad, Reward reward);
    bool Closed(const std::shared_ptr<detail::AdSlot>& ad);
    bool ShowFailed(const std::shared_ptr<detail::AdSlot>& ad, AdError error);
    // A banner or a showing interstitial was tapped: opening, leaving
    // application, and closed when the player comes back.
    bool Clicked(const std::shared_ptr<detail::AdSlot>& ad);

    // A full-screen ad starts or stops covering the game (before the listener
    // hears it).
    virtual void OnCoverChanged(bool /*covering*/) {}
    // Ends the cover without an event (the network is going away).
    void EndCover();

    // Hands an initialisation outcome or any other callback to the event thread.
    void PostToEventThread(std::function<void()> task);

  private:
    friend class AdObject;
    void Load(const std::shared_ptr<detail::AdSlot>& ad, const AdRequest& request);
    bool IsLoaded(const detail::AdSlot& ad) const { return ad.status == AdStatus::Loaded; }
    void Show(const std::shared_ptr<detail::AdSlot>& ad);
    void Destroy(const std::shared_ptr<detail::AdSlot>& ad);
    void SetHidden(const std::shared_ptr<detail::AdSlot>& ad, bool hidden);
    std::shared_ptr<detail::AdSlot> NewSlot(AdKind kind, std::string unitId, AdSize size,
                                            AdPosition position);
    void Raise(const std::shared_ptr<detail::AdSlot>& ad, AdEventType type, AdError error = {},
               Reward reward = {});

    std::shared_ptr<detail::AdNetworkLink> link_;
    bool pauseOnBackground_ = false;
    bool initCalled_ = false;
    bool initialized_ = false;
    bool deliveryAtRaise_ = false;
    std::string applicationId_;
    std::string initFailure_;
    std::uint64_t nextId_ = 0;
    detail::AdSlot* showing_ = nullptr;   // shown and not yet closed
    detail::AdSlot* covering_ = nullptr;  // opened and not yet closed
    std::function<void(bool)> coverListener_;
    AdEventThread events_;  // last: joined first, while the rest still exists
};

}  // namespace engine
