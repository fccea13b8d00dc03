#pragma once
// Turns its object about its own axes, Axis degrees per second times smooth.

#include "platform/component.h"
#include "platform/math.h"

namespace tanker {

class AxisRotator : public platform::Component {
public:
    // Degrees per second about the local x, y and z axes.
    platform::Vec3 Axis{0.0f};
    float smooth = 1.0f;

    void onUpdate() override;
};

}  // namespace tanker
