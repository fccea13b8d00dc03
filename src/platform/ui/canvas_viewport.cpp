#include "platform/ui/canvas_viewport.h"

#include <algorithm>
#include <cmath>

namespace platform {

CanvasViewport::CanvasViewport(int windowWidth, int windowHeight, Vec2 canvasSize) {
    const float w = static_cast<float>(std::max(windowWidth, 1));
    const float h = static_cast<float>(std::max(windowHeight, 1));
    const bool usable = std::isfinite(canvasSize.x) && std::isfinite(canvasSize.y) && canvasSize.x >= 1.0f &&
                        canvasSize.y >= 1.0f;
    canvas_ = usable ? canvasSize : Vec2{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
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

}  // namespace platform
