#pragma once
// Placed by the scene author on a screen object: the first time it runs it
// shows its native ad inside its object's rectangle, and the ad goes when the
// object is destroyed (with its scene, usually). Authors leave it disabled
// until the game wants the ad.

#include "platform/component.h"

namespace platform {

class NativeAdView : public Component {
public:
    NativeAdView() = default;
    explicit NativeAdView(int placementNumber) : placement(placementNumber) {}

    int placement = 0;

    // True once this view has asked the service for its ad.
    bool shown() const { return shown_; }

    void onStart() override;
    void onDestroy() override;

private:
    bool shown_ = false;
};

}  // namespace platform
