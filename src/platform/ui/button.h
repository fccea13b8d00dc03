#pragma once
// A button: a press and a release over it is a click, which fires onClick.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Button : public Selectable {
public:
    UiEvent<> onClick;

protected:
    void pointerReleased(Vec2 point, bool overSelf) override;
};

}  // namespace platform
