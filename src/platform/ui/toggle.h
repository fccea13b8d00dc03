#pragma once
// An on/off switch: a click flips it and fires onValueChanged with the new state.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Toggle : public Selectable {
public:
    bool isOn() const { return isOn_; }
    // Fires onValueChanged when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }

    UiEvent<bool> onValueChanged;

protected:
    void pointerReleased(Vec2 point, bool overSelf) override;

private:
    bool isOn_ = false;
};

}  // namespace platform
