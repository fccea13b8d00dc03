/*
 * Checks the saved key before anything else, so with ads removed neither the view nor the ad
 * service is touched and the view stays as the scene had it.
 */
#include "game/state/native_ad_rule.h"

#include "game/ads/vantor_ad_handler.h"
#include "game/state/game_constants.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/native_ad_view.h"
#include "platform/engine.h"

namespace tanker {

void showNativeAd(platform::GameObject& nativeAd) {
    platform::Engine& engine = nativeAd.engine();
    if (engine.settings().getInt(GameConstants::removeAds, 0) == 1) return;
    nativeAd.requireComponent<platform::NativeAdView>().setEnabled(true);
    engine.service<platform::AdService>().showNative(VantorAdHandler::kNativePlacement, nativeAd);
}

}  // namespace tanker
