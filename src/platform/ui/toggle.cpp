/*
 * Flips its state when a press is released over it, notifying listeners only on change.
 */
#include "platform/ui/toggle.h"

namespace platform {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.invoke(*this, "onValueChanged", on);
}

void Toggle::pointerReleased(Vec2 /*point*/, bool overSelf) {
    if (overSelf && acceptsPointer()) setIsOn(!isOn_);
}

}  // namespace platform
