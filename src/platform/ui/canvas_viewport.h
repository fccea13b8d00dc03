#pragma once
// Where the canvas sits in a window of any size: scaled to fit whole, centred,
// with bars on the two sides that are left over (letterbox or pillarbox); and
// how far what is anchored to an edge moves across the bars.

#include "platform/math.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen_anchor.h"

namespace platform {

class CanvasViewport {
public:
    // Sizes below one pixel count as one.
    CanvasViewport(int windowWidth, int windowHeight,
                   Vec2 canvasSize = {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    // The reference canvas in the screen the game draws on.
    explicit CanvasViewport(const Screen& screen) : CanvasViewport(screen.width(), screen.height()) {}

    // Window pixels per canvas pixel.
    float scale() const { return scale_; }
    // Where the canvas's top-left corner lies in the window.
    Vec2 offset() const { return offset_; }
    Rect canvasInWindow() const;

    Vec2 toCanvas(Vec2 windowPoint) const { return (windowPoint - offset_) / scale_; }
    Vec2 toWindow(Vec2 canvasPoint) const { return canvasPoint * scale_ + offset_; }
    // False over the bars.
    bool insideCanvas(Vec2 windowPoint) const;

    // The whole window, bars and all, in canvas pixels.
    Rect windowInCanvas() const;
    // How far, in canvas pixels, a rectangle anchored to `anchor` moves from its place on the canvas so
    // that it keeps its distance to the window's edges: a bar's width or height, or nothing.
    Vec2 anchorShift(ScreenAnchor anchor) const;

private:
    Vec2 canvas_;
    float scale_ = 1.0f;
    Vec2 offset_{0.0f};
};

}  // namespace platform
