/*
 * Draws the simulated ads into an ImGui draw list and decides which presses belong to them. Layout
 * is worked out in canvas units and turned into window pixels as each shape is drawn; only the
 * full-screen backdrops start out in window pixels, so that they fill the window whatever part of
 * it the canvas takes. Drawing and hit testing keep nothing between calls: both work from an
 * overlay snapshot, and closing an ad goes back through the service. The order of painting and of
 * presses must agree: rewarded above interstitial, above banner and natives.
 */
#include "backend/sdl_gl/ad_overlay_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "backend/sdl_gl/imgui_colour.h"
#include "backend/sdl_gl/text_layout.h"
#include "platform/ads/ad_service.h"

namespace platform::sdl_gl {

namespace {

// The corner goes through the full point mapping, while width and height are only multiplied by
// the scale, being lengths and not positions.
Rect toWindow(const CanvasViewport& view, const Rect& r) {
    const Vec2 p = view.toWindow({r.x, r.y});
    return {p.x, p.y, r.width * view.scale(), r.height * view.scale()};
}

void fillRect(ImDrawList& list, const Rect& r, const Colour& c, float rounding = 0.0f) {
    list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), toImColour(c), rounding);
}

void text(ImDrawList& list, const FontSet& fonts, const CanvasViewport& view, const Rect& canvasRect,
          const std::string& s, float canvasSize, const Colour& c, TextAnchor anchor, bool bold = false) {
    const float size = canvasSize * view.scale();
    TextLayout::draw(list, fonts.pick(size, bold), size, toWindow(view, canvasRect), s, c, anchor);
}

// The yellow "TEST AD" badge at the top-left corner of a canvas rectangle.
void badge(ImDrawList& list, const FontSet& fonts, const CanvasViewport& view, Vec2 canvasCorner,
           float height) {
    // The width follows from the height so the label fits: a height of 40 gives a badge 136 wide
    // with text of 24.8.
    const Rect r{canvasCorner.x, canvasCorner.y, height * 3.4f, height};
    fillRect(list, toWindow(view, r), Colour{1.0f, 0.85f, 0.0f, 1.0f}, 4.0f * view.scale());
    text(list, fonts, view, r, "TEST AD", height * 0.62f, colours::black, TextAnchor::MiddleCenter, true);
}

std::string secondsText(double seconds) {
    // Whole seconds, rounded up, for any value (a NaN or negative shows 0).
    const double s = std::isfinite(seconds) && seconds > 0.0 ? std::ceil(std::min(seconds, 86400.0)) : 0.0;
    // The cap at 86400 keeps the cast in range: 4.2 shows as 5, 100000 as 86400 and infinity as 0.
    return std::to_string(static_cast<long long>(s));
}

}  // namespace

bool AdOverlayPainter::covers(const AdOverlay& overlay, Vec2 p) {
    if (overlay.interstitial || overlay.rewarded) return true;
    if (overlay.banner && overlay.banner->rect.contains(p)) return true;
    return std::any_of(overlay.natives.begin(), overlay.natives.end(),
                       [&](const AdOverlay::Native& n) { return n.rect.contains(p); });
}

// The rewarded ad is asked first because it is painted on top. The two close buttons overlap, so
// with both ads up a release at (1800, 80) must close the rewarded one and leave the interstitial
// alone.
bool AdOverlayPainter::release(AdService& service, Vec2 p) {
    const AdOverlay overlay = service.overlay();
    if (overlay.rewarded) {
        if (kRewardedClose.contains(p)) service.closeRewarded();
        return true;
    }
    if (overlay.interstitial) {
        if (kInterstitialClose.contains(p)) service.closeInterstitial();
        return true;
    }
    // No full-screen ad is up at this point, so this only tests the banner and the natives, which
    // take the release without acting on it.
    return covers(overlay, p);
}

void AdOverlayPainter::draw(ImDrawList& list, const FontSet& fonts, const CanvasViewport& view,
                            const AdOverlay& overlay, double rewardedDuration, int windowWidth,
                            int windowHeight) {
    const Rect whole{0.0f, 0.0f, static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    if (overlay.banner) {
        const Rect& b = overlay.banner->rect;
        fillRect(list, toWindow(view, b), Colour{0.12f, 0.18f, 0.32f, 0.96f});
        list.AddRect(ImVec2(toWindow(view, b).x, toWindow(view, b).y),
                     ImVec2(toWindow(view, b).x + b.width * view.scale(),
                            toWindow(view, b).y + b.height * view.scale()),
                     toImColour(Colour{1.0f, 0.85f, 0.0f, 1.0f}), 0.0f, 0, 2.0f);
        // Half the strip's height, at most 40. A strip 100 high gets a badge of 40, centred 30
        // below the top and ending 144 from the left edge; the text starts at 156.
        const float h = std::min(b.height * 0.5f, 40.0f);
        badge(list, fonts, view, {b.x + 8.0f, b.y + (b.height - h) * 0.5f}, h);
        text(list, fonts, view, Rect{b.x + h * 3.4f + 20.0f, b.y, b.width - h * 3.4f - 28.0f, b.height},
             "Banner ad - placement " + std::to_string(overlay.banner->placement), h * 0.7f, colours::white,
             TextAnchor::MiddleLeft);
    }
    for (const AdOverlay::Native& n : overlay.natives) {
        const Rect& r = n.rect;
        fillRect(list, toWindow(view, r), Colour{0.96f, 0.96f, 0.92f, 1.0f}, 8.0f * view.scale());
        // A native 200 high gets a badge of 32; the limits hold it between 18 and 44 for very low
        // or tall rectangles. The text box below starts 10 under the badge.
        const float h = std::clamp(r.height * 0.16f, 18.0f, 44.0f);
        badge(list, fonts, view, {r.x + 10.0f, r.y + 10.0f}, h);
        text(list, fonts, view, Rect{r.x + 10.0f, r.y + h + 20.0f, r.width - 20.0f, r.height - h - 30.0f},
             "Sponsored - native ad, placement " + std::to_string(n.placement), h * 0.8f,
             Colour{0.15f, 0.15f, 0.2f, 1.0f}, TextAnchor::UpperLeft);
    }
    if (overlay.interstitial) {
        fillRect(list, whole, Colour{0.03f, 0.03f, 0.06f, 0.94f});
        const Rect card{360.0f, 200.0f, 1200.0f, 680.0f};
        fillRect(list, toWindow(view, card), Colour{0.16f, 0.36f, 0.62f, 1.0f}, 16.0f * view.scale());
        badge(list, fonts, view, {card.x + 30.0f, card.y + 30.0f}, 70.0f);
        text(list, fonts, view, card, "Interstitial ad", 90.0f, colours::white, TextAnchor::MiddleCenter,
             true);
        text(list, fonts, view, Rect{card.x, card.y + 420.0f, card.width, 120.0f},
             "placement " + std::to_string(*overlay.interstitial), 44.0f, colours::white,
             TextAnchor::MiddleCenter);
        const Rect close = toWindow(view, kInterstitialClose);
        // The disc's radius is 0.45 of the width, so it stays inside the square; presses are
        // tested against the whole square, corners included.
        list.AddCircleFilled(ImVec2(close.x + close.width * 0.5f, close.y + close.height * 0.5f),
                             close.width * 0.45f, toImColour(Colour{0.9f, 0.9f, 0.9f, 1.0f}), 32);
        text(list, fonts, view, kInterstitialClose, "X", 70.0f, colours::black, TextAnchor::MiddleCenter,
             true);
    }
    if (overlay.rewarded) {
        fillRect(list, whole, Colour{0.0f, 0.0f, 0.0f, 0.97f});
        badge(list, fonts, view, {40.0f, 40.0f}, 80.0f);
        text(list, fonts, view, Rect{0.0f, 300.0f, 1920.0f, 160.0f}, "Rewarded video", 110.0f, colours::white,
             TextAnchor::MiddleCenter, true);
        const double left = overlay.rewarded->secondsLeft;
        text(list, fonts, view, Rect{0.0f, 520.0f, 1920.0f, 100.0f},
             left > 0.0 ? "Reward in " + secondsText(left) + " s" : std::string("Reward granted"), 60.0f,
             Colour{1.0f, 0.85f, 0.0f, 1.0f}, TextAnchor::MiddleCenter);
        // The bar fills as the video plays.
        const double total =
            std::isfinite(rewardedDuration) && rewardedDuration > 0.0 ? rewardedDuration : 1.0;
        // The share still to play: 12 s left of 30 gives 0.4, so the bar is 720 of its 1200 units
        // long. The clamp keeps the bar's width from going negative when more is left than the
        // duration, and a value that is not finite counts as nothing left.
        const float share =
            static_cast<float>(std::clamp(std::isfinite(left) ? left / total : 0.0, 0.0, 1.0));
        const Rect bar{360.0f, 700.0f, 1200.0f, 30.0f};
        fillRect(list, toWindow(view, bar), Colour{0.25f, 0.25f, 0.25f, 1.0f}, 15.0f * view.scale());
        fillRect(list, toWindow(view, Rect{bar.x, bar.y, bar.width * (1.0f - share), bar.height}),
                 Colour{1.0f, 0.85f, 0.0f, 1.0f}, 15.0f * view.scale());
        fillRect(list, toWindow(view, kRewardedClose), Colour{0.3f, 0.3f, 0.3f, 1.0f}, 12.0f * view.scale());
        text(list, fonts, view, kRewardedClose, "Close (no reward)", 34.0f, colours::white,
             TextAnchor::MiddleCenter);
    }
}

}  // namespace platform::sdl_gl
