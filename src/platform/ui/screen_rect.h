#pragma once
// The rectangle of a screen object, local to the rectangle of the nearest
// parent that has one (the canvas origin for a top object). Every object that
// is drawn or clicked on the interface carries one.

#include "platform/component.h"
#include "platform/ui/rect.h"

namespace platform {

class ScreenRect : public Component {
public:
    ScreenRect() = default;
    explicit ScreenRect(Rect local) : rect(local) {}

    Rect rect;

    // The rectangle in canvas pixels.
    Rect worldRect() const;
};

}  // namespace platform
