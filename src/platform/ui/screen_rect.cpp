#include "platform/ui/screen_rect.h"

#include "platform/game_object.h"

namespace platform {

Rect ScreenRect::worldRect() const {
    Rect r = rect;
    // Every ancestor's origin is local to the one above it, so the origins add up.
    for (GameObject* p = gameObject().parentObject(); p; p = p->parentObject()) {
        if (const ScreenRect* s = p->getComponent<ScreenRect>()) {
            r.x += s->rect.x;
            r.y += s->rect.y;
        }
    }
    return r;
}

}  // namespace platform
