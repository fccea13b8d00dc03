/*
 * Fits a canvas into a window with one scale for both axes and derives the bars left over. The
 * constructor fixes canvas, scale and offset; the other methods only read them to convert between
 * window and canvas pixels.
 */
#include "platform/ui/canvas_viewport.h"

#include <algorithm>
#include <cmath>

namespace platform {

CanvasViewport::CanvasViewport(int windowWidth, int windowHeight, Vec2 canvasSize) {
    // The floor of one keeps scale_ above zero, since toCanvas() and windowInCanvas() divide by
    // it.
    const float w = static_cast<float>(std::max(windowWidth, 1));
    const float h = static_cast<float>(std::max(windowHeight, 1));
    const bool usable = std::isfinite(canvasSize.x) && std::isfinite(canvasSize.y) && canvasSize.x >= 1.0f &&
                        canvasSize.y >= 1.0f;
    canvas_ = usable ? canvasSize : Vec2{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    // The smaller ratio lets the whole canvas fit. A 2560x1080 window on a 1920x1080 canvas has
    // ratios 1.33 and 1, so the scale is 1 and each side bar is 320 wide.
    scale_ = std::min(w / canvas_.x, h / canvas_.y);
    offset_ = Vec2{(w - canvas_.x * scale_) * 0.5f, (h - canvas_.y * scale_) * 0.5f};
}

Rect CanvasViewport::canvasInWindow() const {
    return {offset_.x, offset_.y, canvas_.x * scale_, canvas_.y * scale_};
}

bool CanvasViewport::insideCanvas(Vec2 windowPoint) const {
    const Vec2 c = toCanvas(windowPoint);
    return Rect{0.0f, 0.0f, canvas_.x, canvas_.y}.contains(c);
}

Rect CanvasViewport::windowInCanvas() const {
    // The offset is in window pixels: 120 at scale 2 is a bar of 60 canvas pixels.
    const Vec2 bar = offset_ / scale_;
    return {-bar.x, -bar.y, canvas_.x + 2.0f * bar.x, canvas_.y + 2.0f * bar.y};
}

// Each axis is decided by its own switch, so a corner takes both shifts.
Vec2 CanvasViewport::anchorShift(ScreenAnchor anchor) const {
    const Vec2 bar = offset_ / scale_;
    float across = 0.0f, down = 0.0f;
    switch (anchor) {
        case ScreenAnchor::Left:
        case ScreenAnchor::TopLeft:
        case ScreenAnchor::BottomLeft:
            across = -bar.x;
            break;
        case ScreenAnchor::Right:
        case ScreenAnchor::TopRight:
        case ScreenAnchor::BottomRight:
            across = bar.x;
            break;
        case ScreenAnchor::Centre:
        case ScreenAnchor::Top:
        case ScreenAnchor::Bottom:
            break;
    }
    switch (anchor) {
        case ScreenAnchor::Top:
        case ScreenAnchor::TopLeft:
        case ScreenAnchor::TopRight:
            down = -bar.y;
            break;
        case ScreenAnchor::Bottom:
        case ScreenAnchor::BottomLeft:
        case ScreenAnchor::BottomRight:
            down = bar.y;
            break;
        case ScreenAnchor::Centre:
        case ScreenAnchor::Left:
        case ScreenAnchor::Right:
            break;
    }
    return {across, down};
}

}  // namespace platform
