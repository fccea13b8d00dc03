#pragma once
// One item as the mini-map shows it now, for the renderer.

#include "platform/math.h"

namespace platform {

class GameObject;
class MiniMapItem;

struct MiniMapMarker {
    const MiniMapItem* item = nullptr;
    GameObject* object = nullptr;
    // Canvas pixels (1920x1080, y down).
    Vec2 mapPosition{0.0f};
    // Degrees clockwise from the map's up.
    float rotation = 0.0f;
    bool markerVisible = true;
    // Within the map's rectangle; the renderer clips or pins the others.
    bool insideMap = false;
};

}  // namespace platform
