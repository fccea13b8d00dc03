#pragma once
// Moves and turns its object at fixed rates per second of game time, every
// frame. Disabled, or at time scale 0, it stands still.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/transform.h"

namespace platform {

class ConstantRateMover : public Component {
public:
    Vec3 moveUnitsPerSecond{0.0f};
    Space moveSpace = Space::Self;
    // Euler degrees per second, applied as the engine applies Euler angles.
    Vec3 rotateDegreesPerSecond{0.0f};
    Space rotateSpace = Space::Self;

    void onUpdate() override;

private:
    Vec3 lastTurn_{0.0f};
    Quat lastTurnRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
