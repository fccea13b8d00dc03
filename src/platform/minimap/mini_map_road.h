#pragma once
// One road as the mini-map draws it: a band `width` metres wide between two
// ground points. Closed roads are drawn fainter: nothing drives on them.

#include "platform/math.h"

namespace platform {

struct MiniMapRoad {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    float width = 8.0f;
    bool closed = false;
};

}  // namespace platform
