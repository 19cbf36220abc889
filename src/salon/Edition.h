#pragma once

// The edition this build makes (the SALON_ADS build option): the game with
// its ads (a banner in the salon, full-screen ads and items unlocked by a
// rewarded video), or the ad-free edition, which has no ad network, no ad
// code and every item free from the start.
#ifndef SALON_ADS
#error "SALON_ADS comes from the build (the CMake option SALON_ADS)"
#endif

namespace game {

inline constexpr bool kWithAds = SALON_ADS != 0;

// Whether item `index` (from 0) of a list whose video locks start at
// `lockedFrom` is locked behind the rewarded video: never without ads.
constexpr bool LockedBehindVideo(int index, int lockedFrom) {
    return kWithAds && index >= lockedFrom;
}

}  // namespace game
