/*
 * Clears pointer state: losing interactability ends the press, disabling ends the hover too.
 */
#include "platform/ui/selectable.h"

namespace platform {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
}

void Selectable::onDisable() {
    pressed_ = false;
    hovered_ = false;
}

}  // namespace platform
