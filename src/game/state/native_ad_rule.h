#pragma once
// The native ad of the failure panel, the completion panel and the shop: shown
// in the caller's screen area unless the player has ads removed. It lives with
// the saved keys it reads; the ad facade below it knows nothing of them.

#include "platform/game_object.h"

namespace tanker {

// Reads "removeAds" (default 0); unless it is 1, enables the NativeAdView the scene author put
// on `nativeAd` and asks the ad service for the native placement inside that object's rectangle.
// A missing view or rectangle is an authoring fault.
void showNativeAd(platform::GameObject& nativeAd);

}  // namespace tanker
