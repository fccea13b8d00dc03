#pragma once
// Where the canvas sits in a window of any size: scaled to fit whole, centred,
// with bars on the two sides that are left over (letterbox or pillarbox).

#include "platform/math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"

namespace platform {

class CanvasViewport {
public:
    // Sizes below one pixel count as one.
    CanvasViewport(int windowWidth, int windowHeight,
                   Vec2 canvasSize = {Canvas::kReferenceWidth, Canvas::kReferenceHeight});

    // Window pixels per canvas pixel.
    float scale() const { return scale_; }
    // Where the canvas's top-left corner lies in the window.
    Vec2 offset() const { return offset_; }
    Rect canvasInWindow() const;

    Vec2 toCanvas(Vec2 windowPoint) const { return (windowPoint - offset_) / scale_; }
    Vec2 toWindow(Vec2 canvasPoint) const { return canvasPoint * scale_ + offset_; }
    // False over the bars.
    bool insideCanvas(Vec2 windowPoint) const;

private:
    Vec2 canvas_;
    float scale_ = 1.0f;
    Vec2 offset_{0.0f};
};

}  // namespace platform
