#include "platform/ads/native_ad_view.h"

#include "platform/ads/ad_service.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace platform {

void NativeAdView::onStart() {
    // A view without a rectangle is an authoring fault: there is nowhere to put the ad.
    engine().service<AdService>().showNative(placement, gameObject());
    shown_ = true;
}

void NativeAdView::onDestroy() {
    if (!shown_) return;
    if (AdService* service = engine().findService<AdService>()) service->hideNative(placement);
    shown_ = false;
}

}  // namespace platform
