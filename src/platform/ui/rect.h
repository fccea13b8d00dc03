#pragma once
// A rectangle on the canvas or the screen, in pixels: origin top-left, y down.

#include "platform/math.h"

namespace platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // Half-open: the left and top edges belong to the rectangle, the right and bottom ones do not,
    // so two rectangles side by side never both contain a point.
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace platform
