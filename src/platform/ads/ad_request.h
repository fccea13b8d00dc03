#pragma once
// One request the game made of the ad service, as the journal keeps it.

#include <string>

namespace platform {

struct AdRequest {
    // "initialize", "showBanner", "hideBanner", "showInterstitial", "closeInterstitial",
    // "isRewardedAvailable", "loadRewarded", "showRewarded", "closeRewarded", "rewardedCompleted",
    // "showNative", "hideNative".
    std::string kind;
    // -1 for requests without one (initialise, hiding the banner).
    int placement = -1;
    // The consent of an initialise; the answer of an availability query; false otherwise.
    bool flag = false;
    // The service did nothing for it: a repeated initialise, a show before initialisation, a show
    // of a format that is switched off, a rewarded show with no video ready.
    bool ignored = false;
    double gameTime = 0.0;
};

}  // namespace platform
