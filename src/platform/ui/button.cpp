/*
 * Fires onClick only if the release lands here while acceptsPointer() still holds.
 */
#include "platform/ui/button.h"

namespace platform {

void Button::pointerReleased(Vec2 /*point*/, bool overSelf) {
    if (overSelf && acceptsPointer()) onClick.invoke(*this, "onClick");
}

}  // namespace platform
