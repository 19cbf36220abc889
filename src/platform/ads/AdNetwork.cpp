/*
 * Keeps the status of every ad and turns its changes into events that are delivered on the event
 * thread. An ad object forwards its calls to the network through a shared link; the network checks
 * the status, calls a hook such as OnLoad or OnShow, and hears the outcome back through
 * LoadSucceeded, Opened, Closed and the like. A report that does not fit the ad's status is
 * refused with false. The slot's mutex guards the delivery of events, while status changes here
 * take no lock.
 */
#include "platform/ads/AdNetwork.h"

namespace engine {

namespace detail {

// Handlers run with the slot's mutex held, so Silence cannot return while one is running. Whether
// the slot is open is checked at delivery, not when the event is raised: an event queued before
// Silence but reached after it is dropped.
void AdSlot::Deliver(AdEventType type, const AdError& error, const Reward& reward) const {
    std::lock_guard lock(mutex);
    if (!open) {
        return;
    }
    switch (type) {
        case AdEventType::Loaded:
            loaded.InvokeLocked();
            break;
        case AdEventType::FailedToLoad:
            failedToLoad.InvokeLocked(error);
            break;
        case AdEventType::Opening:
            opening.InvokeLocked();
            break;
        case AdEventType::FailedToShow:
            failedToShow.InvokeLocked(error);
            break;
        case AdEventType::EarnedReward:
            earnedReward.InvokeLocked(reward);
            break;
        case AdEventType::Closed:
            closed.InvokeLocked();
            break;
        case AdEventType::LeavingApplication:
            leavingApplication.InvokeLocked();
            break;
    }
}

void AdSlot::Silence() {
    // Taking the lock waits for a handler that is running right now.
    std::lock_guard lock(mutex);
    open = false;
}

}  // namespace detail

// --- ad objects ---------------------------------------------------------------

AdObject::AdObject(std::shared_ptr<detail::AdSlot> slot,
                   std::shared_ptr<detail::AdNetworkLink> link)
    : slot_(std::move(slot)), link_(std::move(link)) {}

// An ad destroyed by hand earlier is already marked Destroyed, so the second call does nothing.
AdObject::~AdObject() {
    DestroyImpl();
}

AdKind AdObject::kind() const {
    return slot_->kind;
}
std::uint64_t AdObject::id() const {
    return slot_->id;
}
const std::string& AdObject::unitId() const {
    return slot_->unitId;
}
AdStatus AdObject::status() const {
    return slot_->status;
}

// Once the network is gone the request is dropped without a FailedToLoad event.
void AdObject::LoadImpl(const AdRequest& request) {
    if (AdNetwork* n = network()) {
        n->Load(slot_, request);
    }
}

bool AdObject::IsLoadedImpl() const {
    const AdNetwork* n = network();
    return n != nullptr && n->IsLoaded(*slot_);
}

void AdObject::ShowImpl() {
    if (AdNetwork* n = network()) {
        n->Show(slot_);
    }
}

// On both paths the handlers are silenced before the status becomes Destroyed. With the network
// gone there is no cover or showing ad left to clear, so the slot is closed directly.
void AdObject::DestroyImpl() {
    if (slot_->status == AdStatus::Destroyed) {
        return;
    }
    if (AdNetwork* n = network()) {
        n->Destroy(slot_);
    } else {
        slot_->Silence();
        slot_->status = AdStatus::Destroyed;
    }
}

void AdObject::SetHiddenImpl(bool hidden) {
    if (AdNetwork* n = network()) {
        n->SetHidden(slot_, hidden);
    } else {
        slot_->hidden = hidden;
    }
}

// The base is built first and has taken over the pointer, so the events must be bound through
// slot_; the parameter slot is already empty here. The other two ad types depend on the same
// order.
BannerView::BannerView(std::shared_ptr<detail::AdSlot> slot,
                       std::shared_ptr<detail::AdNetworkLink> link)
    : AdObject(std::move(slot), std::move(link)),
      OnAdLoaded(slot_->loaded),
      OnAdFailedToLoad(slot_->failedToLoad),
      OnAdOpening(slot_->opening),
      OnAdClosed(slot_->closed),
      OnAdLeavingApplication(slot_->leavingApplication) {}

bool BannerView::hidden() const {
    return slot_->hidden;
}
AdSize BannerView::size() const {
    return slot_->size;
}
AdPosition BannerView::position() const {
    return slot_->position;
}

InterstitialAd::InterstitialAd(std::shared_ptr<detail::AdSlot> slot,
                               std::shared_ptr<detail::AdNetworkLink> link)
    : AdObject(std::move(slot), std::move(link)),
      OnAdLoaded(slot_->loaded),
      OnAdFailedToLoad(slot_->failedToLoad),
      OnAdOpening(slot_->opening),
      OnAdClosed(slot_->closed),
      OnAdLeavingApplication(slot_->leavingApplication) {}

RewardedAd::RewardedAd(std::shared_ptr<detail::AdSlot> slot,
                       std::shared_ptr<detail::AdNetworkLink> link)
    : AdObject(std::move(slot), std::move(link)),
      OnAdLoaded(slot_->loaded),
      OnAdFailedToLoad(slot_->failedToLoad),
      OnAdOpening(slot_->opening),
      OnAdFailedToShow(slot_->failedToShow),
      OnUserEarnedReward(slot_->earnedReward),
      OnAdClosed(slot_->closed) {}

// --- the network --------------------------------------------------------------

AdNetwork::AdNetwork() : link_(std::make_shared<detail::AdNetworkLink>()) {
    link_->network = this;
}

AdNetwork::~AdNetwork() {
    // Ad objects that outlive the network turn inert; the event thread (the
    // last member) then delivers what is still queued and ends.
    link_->network = nullptr;
}

// The listener is called directly inside Opened, Closed, ShowFailed or Destroy, not on the event
// thread. It therefore hears of a change of cover before the matching ad event is queued.
void AdNetwork::SetCoverListener(std::function<void(bool covering)> listener) {
    coverListener_ = std::move(listener);
}

// Does nothing unless an ad has opened, so the listener gets false only after a true. The pointer
// is cleared first, so a listener that calls back into the network finds the cover already gone.
void AdNetwork::EndCover() {
    if (covering_ != nullptr) {
        covering_ = nullptr;
        OnCoverChanged(false);
        if (coverListener_) {
            coverListener_(false);
        }
    }
}

void AdNetwork::SetPauseOnBackground(bool pause) {
    pauseOnBackground_ = pause;
}

// With an empty identifier, each later Load on a usable ad fails with "The ad network failed to
// start: No application identifier".
AdInitStatus AdNetwork::OnInitialize(const std::string& applicationId) {
    if (applicationId.empty()) {
        return {false, "No application identifier"};
    }
    return {true, "Ready"};
}

void AdNetwork::Initialize(std::string applicationId,
                           std::function<void(const AdInitStatus&)> onComplete) {
    applicationId_ = std::move(applicationId);
    // Lets Load tell a start that failed from one that was never asked for.
    initCalled_ = true;
    AdInitStatus status = OnInitialize(applicationId_);
    initialized_ = status.ready;
    // The message is copied here because the status is moved into the task below.
    initFailure_ = status.ready ? std::string() : status.message;
    if (onComplete) {
        PostToEventThread([onComplete = std::move(onComplete), status = std::move(status)] {
            onComplete(status);
        });
    }
}

std::shared_ptr<detail::AdSlot> AdNetwork::NewSlot(AdKind kind, std::string unitId, AdSize size,
                                                   AdPosition position) {
    auto slot =
        std::make_shared<detail::AdSlot>(kind, ++nextId_, std::move(unitId), size, position);
    OnCreated(slot);
    return slot;
}

std::unique_ptr<BannerView> AdNetwork::CreateBanner(std::string unitId, AdSize size,
                                                    AdPosition position) {
    return std::unique_ptr<BannerView>(
        new BannerView(NewSlot(AdKind::Banner, std::move(unitId), size, position), link_));
}

std::unique_ptr<InterstitialAd> AdNetwork::CreateInterstitial(std::string unitId) {
    return std::unique_ptr<InterstitialAd>(new InterstitialAd(
        NewSlot(AdKind::Interstitial, std::move(unitId), {}, AdPosition::Center), link_));
}

std::unique_ptr<RewardedAd> AdNetwork::CreateRewardedAd(std::string unitId) {
    return std::unique_ptr<RewardedAd>(new RewardedAd(
        NewSlot(AdKind::Rewarded, std::move(unitId), {}, AdPosition::Center), link_));
}

// The task shares ownership of the slot, so the slot outlives its ad object until the event has
// been handled or dropped.
void AdNetwork::Raise(const std::shared_ptr<detail::AdSlot>& ad, AdEventType type, AdError error,
                      Reward reward) {
    PostToEventThread([ad, type, error = std::move(error), reward = std::move(reward)] {
        ad->Deliver(type, error, reward);
    });
}

void AdNetwork::PostToEventThread(std::function<void()> task) {
    events_.Post(std::move(task));
    // With this set, the caller waits until the queue has drained, so handlers have run before the
    // raising call returns. An event raised by a handler on the event thread does not wait, and is
    // delivered after that handler ends.
    if (deliveryAtRaise_) {
        events_.Flush();
    }
}

// Loading and Showing refuse the request with an event but keep their status, so a load already
// under way can still succeed afterwards. Any other status except Destroyed, including Loaded and
// Used, starts a new load.
void AdNetwork::Load(const std::shared_ptr<detail::AdSlot>& ad, const AdRequest& request) {
    switch (ad->status) {
        case AdStatus::Destroyed:
            return;
        case AdStatus::Loading:
            Raise(ad, AdEventType::FailedToLoad,
                  {AdError::kInvalidRequest, "The ad is already loading"});
            return;
        case AdStatus::Showing:
            Raise(ad, AdEventType::FailedToLoad, {AdError::kInvalidRequest, "The ad is showing"});
            return;
        default:
            break;
    }
    if (!initialized_) {
        // Marked as failed rather than Loading, so the same ad can be loaded again after a
        // successful start.
        ad->status = AdStatus::FailedToLoad;
        const std::string why = initCalled_ ? "The ad network failed to start: " + initFailure_
                                            : std::string("The ad network is not initialised");
        Raise(ad, AdEventType::FailedToLoad, {AdError::kInternal, why});
        return;
    }
    // Set before the hook, because LoadSucceeded and LoadFailed refuse an ad that is not Loading
    // and the hook may report at once.
    ad->status = AdStatus::Loading;
    OnLoad(ad, request);
}

// Banners are ignored here. A refused rewarded ad gets FailedToShow, except when it is itself
// showing; a refused interstitial raises no event. Every refusal past the first check reaches
// OnShowRefused.
void AdNetwork::Show(const std::shared_ptr<detail::AdSlot>& ad) {
    if (ad->kind == AdKind::Banner || ad->status == AdStatus::Destroyed) {
        return;
    }
    const bool rewarded = ad->kind == AdKind::Rewarded;
    if (ad->status != AdStatus::Loaded) {
        // Showing already: the second call changes nothing.
        if (rewarded && ad->status != AdStatus::Showing) {
            Raise(
                ad, AdEventType::FailedToShow,
                {AdError::kNotReady, ad->status == AdStatus::Used ? "The ad has already been shown"
                                                                  : "The ad is not loaded"});
        }
        OnShowRefused(ad);
        return;
    }
    if (showing_ != nullptr) {
        // One full-screen ad at a time; this one stays loaded for later.
        if (rewarded) {
            Raise(ad, AdEventType::FailedToShow,
                  {AdError::kAlreadyShowing, "Another ad is showing"});
        }
        OnShowRefused(ad);
        return;
    }
    // Both are set before the hook, so that a report made from inside it, such as Opened, finds
    // the ad Showing.
    ad->status = AdStatus::Showing;
    showing_ = ad.get();
    OnShow(ad);
}

// Silencing comes first, so no Closed event follows, even for an ad on screen. The places it held
// are released here instead: another full-screen ad can then be shown, and the listener is told
// that the cover has ended.
void AdNetwork::Destroy(const std::shared_ptr<detail::AdSlot>& ad) {
    if (ad->status == AdStatus::Destroyed) {
        return;
    }
    ad->Silence();
    ad->status = AdStatus::Destroyed;
    if (showing_ == ad.get()) {
        showing_ = nullptr;
    }
    if (covering_ == ad.get()) {
        EndCover();
    }
    OnDestroyed(ad);
}

// Only a real change on a living banner reaches the hook; repeating the same value does nothing.
void AdNetwork::SetHidden(const std::shared_ptr<detail::AdSlot>& ad, bool hidden) {
    if (ad->kind != AdKind::Banner || ad->status == AdStatus::Destroyed || ad->hidden == hidden) {
        return;
    }
    ad->hidden = hidden;
    OnBannerHiddenChanged(ad);
}

// A result that arrives after the ad was destroyed, or a second result for the same load, returns
// false and raises nothing.
bool AdNetwork::LoadSucceeded(const std::shared_ptr<detail::AdSlot>& ad) {
    if (ad->status != AdStatus::Loading) {
        return false;
    }
    ad->status = AdStatus::Loaded;
    Raise(ad, AdEventType::Loaded);
    return true;
}

bool AdNetwork::LoadFailed(const std::shared_ptr<detail::AdSlot>& ad, AdError error) {
    if (ad->status != AdStatus::Loading) {
        return false;
    }
    ad->status = AdStatus::FailedToLoad;
    Raise(ad, AdEventType::FailedToLoad, std::move(error));
    return true;
}

// The cover is reported before Opening is queued. A repeated report while the ad still covers
// raises Opening again but does not call the listener twice.
bool AdNetwork::Opened(const std::shared_ptr<detail::AdSlot>& ad) {
    if (ad->status != AdStatus::Showing) {
        return false;
    }
    if (covering_ == nullptr) {
        covering_ = ad.get();
        OnCoverChanged(true);
        if (coverListener_) {
            coverListener_(true);
        }
    }
    Raise(ad, AdEventType::Opening);
    return true;
}

// The status stays Showing, so the reward must be reported before Closed: once Closed has made the
// ad Used, a reward is refused.
bool AdNetwork::EarnedReward(const std::shared_ptr<detail::AdSlot>& ad, Reward reward) {
    if (ad->status != AdStatus::Showing || ad->kind != AdKind::Rewarded) {
        return false;
    }
    Raise(ad, AdEventType::EarnedReward, {}, std::move(reward));
    return true;
}

// The ad becomes Used and must be loaded again before another show. The showing place is freed
// before the listener runs, so a listener that shows another loaded ad is not refused because of
// this one.
bool AdNetwork::Closed(const std::shared_ptr<detail::AdSlot>& ad) {
    if (ad->status != AdStatus::Showing) {
        return false;
    }
    ad->status = AdStatus::Used;
    showing_ = nullptr;
    EndCover();
    Raise(ad, AdEventType::Closed);
    return true;
}

// Ends the show as Closed does, but raises FailedToShow, an event that only rewarded ads offer. If
// the ad never opened there is no cover to end, and the listener is not called.
bool AdNetwork::ShowFailed(const std::shared_ptr<detail::AdSlot>& ad, AdError error) {
    if (ad->status != AdStatus::Showing || ad->kind != AdKind::Rewarded) {
        return false;
    }
    ad->status = AdStatus::Used;
    showing_ = nullptr;
    EndCover();
    Raise(ad, AdEventType::FailedToShow, std::move(error));
    return true;
}

// Accepts a loaded banner or a showing interstitial; a click on a rewarded ad returns false. The
// status does not change, so a banner stays Loaded and can be clicked again.
bool AdNetwork::Clicked(const std::shared_ptr<detail::AdSlot>& ad) {
    const bool bannerOnScreen = ad->kind == AdKind::Banner && ad->status == AdStatus::Loaded;
    const bool interstitialShowing =
        ad->kind == AdKind::Interstitial && ad->status == AdStatus::Showing;
    if (!bannerOnScreen && !interstitialShowing) {
        return false;
    }
    if (bannerOnScreen) {
        // The banner opens its page, the player leaves and comes back.
        Raise(ad, AdEventType::Opening);
        // The event thread keeps the order of posting, so a banner's handlers see Opening,
        // LeavingApplication and Closed in turn.
        Raise(ad, AdEventType::LeavingApplication);
        Raise(ad, AdEventType::Closed);
    } else {
        // The interstitial was open already; the player leaves from it.
        Raise(ad, AdEventType::LeavingApplication);
    }
    return true;
}

}  // namespace engine
