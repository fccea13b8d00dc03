#pragma once
// Base of the interface elements that take the pointer (buttons, sliders,
// toggles). The interface system finds the topmost one under the pointer and
// tells it about presses, drags and releases.

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

class UiSystem;

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // A pointer is held down on it (for drawing).
    bool pressed() const { return pressed_; }
    // The pointer is over it (for drawing).
    bool hovered() const { return hovered_; }
    // Active, enabled and interactable: a pointer can reach it.
    bool acceptsPointer() const { return interactable_ && isActiveAndEnabled(); }

    // Where the keyboard's focus lands first when this element's screen comes up (a dialog's OK).
    bool focusFirst = false;

    void onDisable() override;

protected:
    friend class UiSystem;
    // Points are in canvas pixels.
    virtual void pointerPressed(Vec2 /*point*/) {}
    virtual void pointerDragged(Vec2 /*point*/) {}
    // `overSelf`: released over this element, which makes a press and release a click.
    virtual void pointerReleased(Vec2 /*point*/, bool /*overSelf*/) {}

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace platform
