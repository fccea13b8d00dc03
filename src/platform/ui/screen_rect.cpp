#include "platform/ui/screen_rect.h"

#include <algorithm>
#include <optional>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_viewport.h"

namespace platform {

Rect ScreenRect::worldRect() const {
    Rect r = rect;
    std::optional<CanvasViewport> view;
    const auto keepTo = [&](ScreenAnchor a) {
        if (a == ScreenAnchor::Centre) return;
        if (!view) view.emplace(engine().screen());
        const Vec2 shift = view->anchorShift(a);
        r.x += shift.x;
        r.y += shift.y;
    };
    keepTo(anchor);
    // Every ancestor's origin is local to the one above it, so the origins add up.
    for (GameObject* p = gameObject().parentObject(); p; p = p->parentObject()) {
        if (const ScreenRect* s = p->getComponent<ScreenRect>()) {
            r.x += s->rect.x;
            r.y += s->rect.y;
            keepTo(s->anchor);
        }
    }
    // What lies over the whole canvas (a layer, a shade, a fade) lies over the whole window, bars and all:
    // a shade dims edge to edge and takes every press, over what keeps to the window's edges too.
    if (r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= Canvas::kReferenceWidth &&
        r.y + r.height >= Canvas::kReferenceHeight) {
        if (!view) view.emplace(engine().screen());
        const Rect w = view->windowInCanvas();
        const float x0 = std::min(r.x, w.x), y0 = std::min(r.y, w.y);
        r = {x0, y0, std::max(r.x + r.width, w.x + w.width) - x0,
             std::max(r.y + r.height, w.y + w.height) - y0};
    }
    return r;
}

}  // namespace platform
