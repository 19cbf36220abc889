/*
 * Turns the events an ad raises into short strings, such as "earned 10 coins", for a test to
 * compare with the order it expects. The two watch functions subscribe handlers that call Note,
 * which stores the text and the calling thread's id under one mutex, since the test may read while
 * an event thread writes. The handlers keep a pointer to the recorder, so it must outlive event
 * delivery from the ads it watches.
 */
#pragma once

// What the ad tests share: a recorder of the events an ad raised, with the
// thread each arrived on.

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdNetwork.h"

namespace adtest {

class EventRecorder {
  public:
    void Note(std::string what) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(what));
        threads_.push_back(std::this_thread::get_id());
    }
    // Returns a copy made under the lock, so the caller can compare it while more events arrive.
    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
        threads_.clear();
    }

    void Watch(engine::RewardedAd& ad) {
        ad.OnAdLoaded += [this] { Note("loaded"); };
        ad.OnAdFailedToLoad +=
            [this](const engine::AdError& e) { Note("failed to load: " + e.message); };
        ad.OnAdOpening += [this] { Note("opening"); };
        ad.OnAdFailedToShow +=
            [this](const engine::AdError& e) { Note("failed to show: " + e.message); };
        ad.OnUserEarnedReward += [this](const engine::Reward& r) {
            // The cast drops any fraction of the amount.
            Note("earned " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
        };
        ad.OnAdClosed += [this] { Note("closed"); };
    }
    template <class Ad>  // BannerView, InterstitialAd
    void WatchPlain(Ad& ad) {
        ad.OnAdLoaded += [this] { Note("loaded"); };
        ad.OnAdFailedToLoad +=
            [this](const engine::AdError& e) { Note("failed to load: " + e.message); };
        ad.OnAdOpening += [this] { Note("opening"); };
        ad.OnAdClosed += [this] { Note("closed"); };
        ad.OnAdLeavingApplication += [this] { Note("leaving application"); };
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
};

}  // namespace adtest
