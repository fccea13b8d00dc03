#pragma once
// Where the renderer draws one wheel: its centre and orientation in the world
// (x along the axle to the right, y up, z rolling forward), and how it meets
// the ground, for the dust it throws up.

#include "platform/math.h"

namespace platform {

struct WheelPose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Steering angle in degrees, positive to the right.
    float steerAngle = 0.0f;
    bool grounded = false;
    // Where the tyre meets the ground, world space (meaningful while grounded).
    Vec3 contact{0.0f};
    // How far the tyre slides or spins on the ground: 0 while it grips, 1 when it has no grip left.
    float slip = 0.0f;
};

}  // namespace platform
