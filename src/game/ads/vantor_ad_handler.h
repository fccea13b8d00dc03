#pragma once
// The one place where the game names its ad placements. No state: every
// operation reaches the ad service of the running engine at call time and
// forwards one request with its fixed placement. Interstitials are fire and
// forget; nothing here waits for an ad or learns whether one was shown.

namespace tanker {

class VantorAdHandler {
public:
    VantorAdHandler() = delete;

    static constexpr int kBannerPlacement = 0;
    static constexpr int kPlayButtonInterstitial = 1;
    static constexpr int kSuccessInterstitial = 2;
    static constexpr int kFailureInterstitial = 3;
    static constexpr int kPauseRestartInterstitial = 4;
    static constexpr int kPauseMenuInterstitial = 5;
    static constexpr int kExitInterstitial = 6;
    static constexpr int kRewardedPlacement = 7;
    // Requested by the callers themselves (see native_ad_rule.h), not through this facade.
    static constexpr int kNativePlacement = 8;

    static void initializeSDK(bool consent);
    static void showBanner();
    static void hideBanner();
    static void showPlayButtonInterstitial();
    static void showSuccessInterstitial();
    static void showFailureInterstitial();
    static void showPauseRestartInterstitial();
    static void showPauseMenuInterstitial();
    static void showExitInterstitial();
    // Asks for a load only when no video is ready.
    static void loadPlexaRewaredVideo();
    // Shows the ready video, or asks for a load when there is none.
    static void showPlexaRewardedVideo();
    static bool isPlexaRewardedAvailable();
};

}  // namespace tanker
