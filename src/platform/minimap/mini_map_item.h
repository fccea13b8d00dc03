#pragma once
// Marks an object for the mini-map: how its marker looks and whether it is
// drawn. Only items on active objects, enabled, appear on the map.

#include "platform/component.h"
#include "platform/minimap/marker_shape.h"
#include "platform/render/colour.h"

namespace platform {

class MiniMapItem : public Component {
public:
    Colour colour = colours::white;
    MarkerShape shape = MarkerShape::Circle;
    // Canvas pixels across.
    float size = 16.0f;
    bool markerVisible = true;
    // The marker turns with the object's heading (the player's arrow, say).
    bool rotateWithObject = false;
};

}  // namespace platform
