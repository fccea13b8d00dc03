#pragma once
// A coloured, optionally textured rectangle on the interface. Switched on and
// off with Component::setEnabled; while enabled and a raycast target it takes
// the pointer, so a panel covers the buttons beneath it.

#include "platform/component.h"
#include "platform/render/colour.h"
#include "platform/ui/sprite.h"

namespace platform {

class Image : public Component {
public:
    Image() = default;
    explicit Image(Colour c, Sprite s = {}) : colour(c), sprite(std::move(s)) {}

    Colour colour = colours::white;
    // Empty: a plain rectangle in `colour`.
    Sprite sprite;
    bool raycastTarget = true;
};

}  // namespace platform
