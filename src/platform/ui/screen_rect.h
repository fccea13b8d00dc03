#pragma once
// The rectangle of a screen object, local to the rectangle of the nearest
// parent that has one (the canvas origin for a top object). Every object that
// is drawn or clicked on the interface carries one. Anchored to an edge or a
// corner of the window, it keeps to that edge in a window of any shape (and
// what lies inside it moves along); one over the whole canvas covers the whole
// window.

#include "platform/component.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen_anchor.h"

namespace platform {

class ScreenRect : public Component {
public:
    ScreenRect() = default;
    explicit ScreenRect(Rect local, ScreenAnchor keepsTo = ScreenAnchor::Centre)
        : rect(local), anchor(keepsTo) {}

    Rect rect;
    ScreenAnchor anchor = ScreenAnchor::Centre;

    // The rectangle in canvas pixels, where it lies in the engine's screen now.
    Rect worldRect() const;
};

}  // namespace platform
