#pragma once
// A button: a press and a release over it is a click, which fires onClick.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Button : public Selectable {
public:
    UiEvent<> onClick;
    // The back key (Escape, a pad's B) presses this button while it can be reached: a panel's
    // close button, a screen's way back.
    bool answersBackKey = false;

protected:
    void pointerReleased(Vec2 point, bool overSelf) override;
};

}  // namespace platform
