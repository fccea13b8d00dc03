#pragma once
// A line through a list of points (a laser beam, a rope), drawn while enabled.

#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/colour.h"

namespace platform {

class LineRenderer : public Component {
public:
    LineRenderer() = default;
    explicit LineRenderer(std::vector<Vec3> pts) : points(std::move(pts)) {}

    // World points, or points in the object's space when useWorldSpace is false.
    std::vector<Vec3> points;
    float width = 0.1f;
    Colour colour = colours::white;
    bool useWorldSpace = true;

    std::size_t positionCount() const { return points.size(); }
    // An index past the end is an authoring fault.
    Vec3 position(std::size_t index) const;
    void setPosition(std::size_t index, Vec3 p);
    // The points in world space, as the backend draws them.
    std::vector<Vec3> worldPoints() const;
};

}  // namespace platform
