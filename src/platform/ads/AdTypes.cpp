/*
 * Fills in the targeting options of an ad request, reads them back, works out banner heights and
 * turns the ad enums into text. The builder's setters write straight into the one request it holds
 * and return the builder, so calls can be chained in any order. Build() copies that request out,
 * so later changes to the builder don't reach requests already built. Nothing here takes a lock.
 */
#include "platform/ads/AdTypes.h"

#include <algorithm>

namespace engine {

// Appends without checking, so duplicates and empty strings are kept.
AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
    request_.testDevices_.push_back(std::move(deviceId));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
    request_.keywords_.push_back(std::move(keyword));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::SetGender(AdGender gender) {
    request_.gender_ = gender;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::SetBirthday(AdDate date) {
    request_.birthday_ = date;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::SetLocation(AdLocation location) {
    request_.location_ = location;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::SetNonPersonalizedAds(bool nonPersonalized) {
    request_.nonPersonalizedAds_ = nonPersonalized;
    return *this;
}

// Passing false still sets the optional, which differs from never calling this.
AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool childDirected) {
    request_.childDirected_ = childDirected;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    auto& extras = request_.extras_;
    auto it =
        std::find_if(extras.begin(), extras.end(), [&](const auto& kv) { return kv.first == key; });
    // A repeated key keeps its first place: a=1, b=2, a=3 gives a=3, b=2.
    if (it != extras.end()) {
        it->second = std::move(value);
    } else {
        extras.emplace_back(std::move(key), std::move(value));
    }
    return *this;
}

// The pointer leads into this request's own storage, so it must not outlive the request. An extra
// with an empty value still gives a non-null pointer.
const std::string* AdRequest::Extra(std::string_view key) const {
    for (const auto& [k, v] : extras_) {
        if (k == key) {
            return &v;
        }
    }
    return nullptr;
}

bool AdRequest::empty() const {
    // The optionals count by presence, not value: child-directed set to false makes the request
    // non-empty, while non-personalized set to false does not.
    return testDevices_.empty() && keywords_.empty() && gender_ == AdGender::Unknown &&
           !birthday_ && !location_ && !childDirected_ && !nonPersonalizedAds_ && extras_.empty();
}

int AdSize::HeightOn(int screenHeightDp) const {
    if (!fullWidth) {
        return height;
    }
    // Both limits are inclusive: 400 gives 32, 401 and 720 give 50, 721 gives 90.
    if (screenHeightDp <= 400) {
        return 32;
    }
    return screenHeightDp <= 720 ? 50 : 90;
}

std::string_view ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new enumerator lacks its text.
    return "?";
}

std::string_view ToString(AdStatus status) {
    switch (status) {
        case AdStatus::Idle:
            return "idle";
        case AdStatus::Loading:
            return "loading";
        case AdStatus::Loaded:
            return "loaded";
        case AdStatus::FailedToLoad:
            return "failed to load";
        case AdStatus::Showing:
            return "showing";
        case AdStatus::Used:
            return "used";
        case AdStatus::Destroyed:
            return "destroyed";
    }
    return "?";
}

// The views returned point at string literals, so they stay valid for the whole run.
std::string_view ToString(AdEventType type) {
    switch (type) {
        case AdEventType::Loaded:
            return "loaded";
        case AdEventType::FailedToLoad:
            return "failed to load";
        case AdEventType::Opening:
            return "opening";
        case AdEventType::FailedToShow:
            return "failed to show";
        case AdEventType::EarnedReward:
            return "earned reward";
        case AdEventType::Closed:
            return "closed";
        case AdEventType::LeavingApplication:
            return "leaving application";
    }
    return "?";
}

}  // namespace engine
