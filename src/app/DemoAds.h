#pragma once

#include "platform/ads/DemoAdNetwork.h"
#include "salon/GameConfig.h"

namespace app {

// The demo ad network's behaviour from the game's configuration (demo_ads.*):
// the same for the desktop and the page.
inline engine::DemoAdSettings DemoAdsFrom(const game::GameConfig& c) {
    engine::DemoAdSettings s;
    s.initSucceeds = c.demoAdsInitSucceeds;
    s.bannerFills = s.interstitialFills = s.rewardedFills = c.demoAdsFill;
    s.rewardedShowFails = c.demoAdsRewardedShowFails;
    s.loadDelay = c.demoAdsLoadDelay;
    s.rewardedSeconds = c.demoAdsRewardedSeconds;
    return s;
}

}  // namespace app
