/*
 * Each request is first written to the call log, then turned into answers chosen from the
 * settings. Schedule() either runs an answer within the request or queues it, and RunDue() later
 * runs queued ones, driven by the clock or by DeliverPending(). A held show skips the queue for
 * its ending: EndShow() finishes it directly.
 */
#include "platform/headless/ScriptedAdNetwork.h"

#include "platform/core/Engine.h"

namespace engine::headless {

namespace {
// Absorbs rounding: ten steps of 0.1 sum to just under 1.0, yet must reach an answer due at 1.0.
constexpr double kClockEpsilon = 1e-9;
}

ScriptedAdNetwork::ScriptedAdNetwork(ScriptedAdSettings settings)
    : settings_(std::move(settings)) {}

ScriptedAdNetwork::~ScriptedAdNetwork() = default;

AdInitStatus ScriptedAdNetwork::OnInitialize(const std::string& applicationId) {
    calls_.push_back({AdCall::Type::Initialize, AdKind::Banner, 0, applicationId, {}, {}, {}});
    if (!settings_.initSucceeds) {
        return {false, settings_.initFailure};
    }
    return AdNetwork::OnInitialize(applicationId);
}

void ScriptedAdNetwork::OnCreated(const std::shared_ptr<detail::AdSlot>& ad) {
    calls_.push_back(
        {AdCall::Type::Create, ad->kind, ad->id, ad->unitId, ad->size, ad->position, {}});
    ads_[ad->id] = ad;
}

void ScriptedAdNetwork::OnLoad(const std::shared_ptr<detail::AdSlot>& ad,
                               const AdRequest& request) {
    calls_.push_back(
        {AdCall::Type::Load, ad->kind, ad->id, ad->unitId, ad->size, ad->position, request});
    if (settings_.fill) {
        Schedule([this, ad] { LoadSucceeded(ad); });
    } else {
        // The error is copied now, so changing the settings later does not alter an answer already
        // queued; the captured pointer keeps the slot alive until then.
        Schedule([this, ad, error = settings_.loadError] { LoadFailed(ad, error); });
    }
}

void ScriptedAdNetwork::OnShow(const std::shared_ptr<detail::AdSlot>& ad) {
    calls_.push_back(
        {AdCall::Type::Show, ad->kind, ad->id, ad->unitId, ad->size, ad->position, {}});
    const bool rewarded = ad->kind == AdKind::Rewarded;
    if (rewarded && !settings_.showSucceeds) {
        Schedule([this, ad, error = settings_.showError] { ShowFailed(ad, error); });
        return;
    }
    // Opened, reward and closed are queued in this order with the same delay, and the queue
    // preserves it.
    Schedule([this, ad] { Opened(ad); });
    if (settings_.holdShow) {
        shown_ = ad;
        return;
    }
    if (rewarded && settings_.earnReward) {
        Schedule([this, ad, reward = settings_.reward] { EarnedReward(ad, reward); });
    }
    Schedule([this, ad] { Closed(ad); });
}

void ScriptedAdNetwork::OnShowRefused(const std::shared_ptr<detail::AdSlot>& ad) {
    // Logged just like an accepted show, but no answer follows.
    calls_.push_back(
        {AdCall::Type::Show, ad->kind, ad->id, ad->unitId, ad->size, ad->position, {}});
}

void ScriptedAdNetwork::OnDestroyed(const std::shared_ptr<detail::AdSlot>& ad) {
    calls_.push_back(
        {AdCall::Type::Destroy, ad->kind, ad->id, ad->unitId, ad->size, ad->position, {}});
    ads_.erase(ad->id);
    if (shown_ == ad) {
        shown_.reset();
    }
    // Answers still held for it are dropped when they run: the ad is
    // destroyed, so none of them fits its status any more.
}

void ScriptedAdNetwork::Schedule(std::function<void()> run) {
    if (!settings_.manual && settings_.delay <= 0) {
        run();
        return;
    }
    // With the clock at 2 and a delay of 0.5 this is due at 2.5; a manual answer ignores its due
    // time.
    pending_.push_back({clock_ + settings_.delay, settings_.manual, std::move(run)});
}

void ScriptedAdNetwork::RunDue(bool all) {
    if (running_) {
        return;  // an answer's own work never re-enters the queue it came from
    }
    running_ = true;
    std::vector<Answer> ready, rest;
    for (auto& a : pending_) {
        const bool due = all || (!a.manual && a.due <= clock_ + kClockEpsilon);
        (due ? ready : rest).push_back(std::move(a));
    }
    // The queue is settled before anything runs, so answers scheduled by these runs wait for a
    // later call. Ready ones run in the order queued, not by due time.
    pending_ = std::move(rest);
    for (auto& a : ready) {
        a.run();
    }
    running_ = false;
}

void ScriptedAdNetwork::DeliverPending() {
    RunDue(true);
    FlushEvents();
}

void ScriptedAdNetwork::Advance(double seconds) {
    if (seconds > 0) {
        clock_ += seconds;
    }
    // Runs even for zero or negative seconds, which leave the clock unchanged but still release
    // what is already due.
    RunDue(false);
}

bool ScriptedAdNetwork::EndShow(bool earned) {
    if (!shown_ || shown_->status != AdStatus::Showing) {
        shown_.reset();
        return false;
    }
    // Taken out of the member first, so the show is no longer held while the reward and closing
    // are processed.
    const std::shared_ptr<detail::AdSlot> ad = std::move(shown_);
    shown_.reset();
    if (earned) {
        EarnedReward(ad, settings_.reward);
    }
    Closed(ad);
    return true;
}

bool ScriptedAdNetwork::Click(std::uint64_t adId) {
    auto it = ads_.find(adId);
    return it != ads_.end() && Clicked(it->second);
}

std::optional<std::uint64_t> ScriptedAdNetwork::LatestAd(AdKind kind) const {
    // The map is sorted by id, so walking backwards meets the highest id first.
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
        if (it->second->kind == kind) {
            return it->first;
        }
    }
    return std::nullopt;
}

AdStatus ScriptedAdNetwork::StatusOf(std::uint64_t adId) const {
    auto it = ads_.find(adId);
    return it == ads_.end() ? AdStatus::Destroyed : it->second->status;
}

void ScriptedAdNetwork::Animate(Scene& scene, float /*deltaTime*/) {
    // Real time: the network answers while a full-screen ad pauses the game.
    Advance(scene.engine().time().unscaledDeltaTime());
}

}  // namespace engine::headless
