#pragma once
// The simulated ads on screen, each clearly marked "TEST AD": the banner strip,
// the interstitial with its close button, the rewarded video with its countdown
// (the service raises the completion event when it runs out; closing early
// gives no reward) and the native ads in their rectangles. While a full-screen
// ad shows, it takes every press; banners and natives take the presses on them.

#include <imgui.h>

#include "backend/sdl_gl/font_set.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ui/canvas_viewport.h"

namespace platform {
class AdService;
}

namespace platform::sdl_gl {

class AdOverlayPainter {
public:
    // Canvas rectangles of the close buttons.
    static constexpr Rect kInterstitialClose{1770.0f, 30.0f, 120.0f, 120.0f};
    static constexpr Rect kRewardedClose{1600.0f, 40.0f, 280.0f, 90.0f};

    // True when an ad covers the point (the press is the ad's).
    static bool covers(const AdOverlay& overlay, Vec2 canvasPoint);
    // A press and release at a canvas point: a close button closes its ad through the service.
    // True when the release landed on an ad.
    static bool release(AdService& service, Vec2 canvasPoint);

    static void draw(ImDrawList& list, const FontSet& fonts, const CanvasViewport& view,
                     const AdOverlay& overlay, double rewardedDuration, int windowWidth, int windowHeight);
};

}  // namespace platform::sdl_gl
