#pragma once
// Where the renderer draws one wheel: its centre and orientation in the world
// (x along the axle to the right, y up, z rolling forward).

#include "platform/math.h"

namespace platform {

struct WheelPose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Steering angle in degrees, positive to the right.
    float steerAngle = 0.0f;
    bool grounded = false;
};

}  // namespace platform
