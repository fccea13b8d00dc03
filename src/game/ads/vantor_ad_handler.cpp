/*
 * Turns game moments into ad service requests, each method supplying the placement number that
 * belongs to it. Banner, interstitial and start-up calls pass straight through. The rewarded calls
 * first ask the service whether a video is ready and choose between loading and showing from the
 * answer.
 */
#include "game/ads/vantor_ad_handler.h"

#include "platform/ads/ad_service.h"

namespace tanker {

namespace {

// Looked up again on each call, so no reference to the service is kept between requests.
platform::AdService& service() {
    return platform::AdService::instance();
}

}  // namespace

void VantorAdHandler::initializeSDK(bool consent) {
    service().initialize(consent);
}

void VantorAdHandler::showBanner() {
    service().showBanner(kBannerPlacement);
}

void VantorAdHandler::hideBanner() {
    service().hideBanner();
}

void VantorAdHandler::showPlayButtonInterstitial() {
    service().showInterstitial(kPlayButtonInterstitial);
}

void VantorAdHandler::showSuccessInterstitial() {
    service().showInterstitial(kSuccessInterstitial);
}

void VantorAdHandler::showFailureInterstitial() {
    service().showInterstitial(kFailureInterstitial);
}

void VantorAdHandler::showPauseRestartInterstitial() {
    service().showInterstitial(kPauseRestartInterstitial);
}

void VantorAdHandler::showPauseMenuInterstitial() {
    service().showInterstitial(kPauseMenuInterstitial);
}

void VantorAdHandler::showExitInterstitial() {
    service().showInterstitial(kExitInterstitial);
}

void VantorAdHandler::loadPlexaRewaredVideo() {
    platform::AdService& ads = service();
    if (!ads.isRewardedAvailable(kRewardedPlacement)) ads.loadRewarded(kRewardedPlacement);
}

void VantorAdHandler::showPlexaRewardedVideo() {
    platform::AdService& ads = service();
    // With no video ready this call shows nothing, so the player has to ask again once the load
    // has finished.
    if (ads.isRewardedAvailable(kRewardedPlacement)) {
        ads.showRewarded(kRewardedPlacement);
    } else {
        ads.loadRewarded(kRewardedPlacement);
    }
}

bool VantorAdHandler::isPlexaRewardedAvailable() {
    return service().isRewardedAvailable(kRewardedPlacement);
}

}  // namespace tanker
