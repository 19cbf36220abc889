#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Why an ad failed to load or to show. `message` is the network's own text,
// which the game writes to its log as it is.
struct AdError {
    // Codes of the failures every network reports the same way.
    static constexpr int kInternal = 0;
    static constexpr int kInvalidRequest = 1;
    static constexpr int kNetwork = 2;
    static constexpr int kNoFill = 3;
    static constexpr int kNotReady = 4;        // shown before it loaded, or shown twice
    static constexpr int kAlreadyShowing = 5;  // another full-screen ad covers the game

    int code = kInternal;
    std::string message;
};

// What the player earned by watching a rewarded ad to the end.
struct Reward {
    double amount = 0;
    std::string type;
};

enum class AdGender { Unknown, Male, Female };

struct AdDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const AdDate&, const AdDate&) = default;
};

// Where the player is, in degrees, for location targeting.
struct AdLocation {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const AdLocation&, const AdLocation&) = default;
};

// The targeting options that go with a load. Built once with the builder and
// then read only:
//
//     AdRequest request = AdRequest::Builder().AddKeyword("game").Build();
class AdRequest {
  public:
    class Builder;

    const std::vector<std::string>& testDevices() const { return testDevices_; }
    const std::vector<std::string>& keywords() const { return keywords_; }
    AdGender gender() const { return gender_; }
    const std::optional<AdDate>& birthday() const { return birthday_; }
    const std::optional<AdLocation>& location() const { return location_; }
    // Unset: the request says nothing about child-directed treatment.
    const std::optional<bool>& childDirected() const { return childDirected_; }
    // Only ads that are not chosen from what is known about the player.
    bool nonPersonalizedAds() const { return nonPersonalizedAds_; }
    // In the order they were added.
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }
    // The extra's value, or null if the request has none for this key.
    const std::string* Extra(std::string_view key) const;
    // No option set at all.
    bool empty() const;

  private:
    std::vector<std::string> testDevices_;
    std::vector<std::string> keywords_;
    AdGender gender_ = AdGender::Unknown;
    std::optional<AdDate> birthday_;
    std::optional<AdLocation> location_;
    std::optional<bool> childDirected_;
    bool nonPersonalizedAds_ = false;
    std::vector<std::pair<std::string, std::string>> extras_;
    friend class Builder;
};

class AdRequest::Builder {
  public:
    Builder& AddTestDevice(std::string deviceId);
    Builder& AddKeyword(std::string keyword);
    Builder& SetGender(AdGender gender);
    Builder& SetBirthday(AdDate date);
    Builder& SetLocation(AdLocation location);
    Builder& TagForChildDirectedTreatment(bool childDirected);
    Builder& SetNonPersonalizedAds(bool nonPersonalized);
    // A network-specific extra; a second value for the same key replaces the first.
    Builder& AddExtra(std::string key, std::string value);
    AdRequest Build() const { return request_; }

  private:
    AdRequest request_;
};

// A banner's size in density-independent pixels. The smart banner spans the
// full width of the screen and takes its height from the screen's height.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    static constexpr AdSize Banner() { return {320, 50, false}; }
    static constexpr AdSize LargeBanner() { return {320, 100, false}; }
    static constexpr AdSize MediumRectangle() { return {300, 250, false}; }
    static constexpr AdSize SmartBanner() { return {0, 0, true}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;

    // The banner's height on a screen this many density-independent pixels
    // high (the smart banner's 32, 50 or 90).
    int HeightOn(int screenHeightDp) const;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class AdKind { Banner, Interstitial, Rewarded };

// Where an ad object is in its life. Owned by the main thread.
enum class AdStatus {
    Idle,          // created, not loaded
    Loading,       // a load is under way
    Loaded,        // ready (a banner is then on screen)
    FailedToLoad,  // the last load failed; it may be loaded again
    Showing,       // a full-screen ad covers the game
    Used,          // shown (or failed to show); load it again to show it again
    Destroyed,
};

// The outcome of initialising the network, handed to the completion callback.
struct AdInitStatus {
    bool ready = false;
    std::string message;
};

// What an ad object raises; which of them a kind raises is listed at its class.
enum class AdEventType {
    Loaded,
    FailedToLoad,
    Opening,
    FailedToShow,
    EarnedReward,
    Closed,
    LeavingApplication,
};

std::string_view ToString(AdKind kind);
std::string_view ToString(AdStatus status);
std::string_view ToString(AdEventType type);

}  // namespace engine
