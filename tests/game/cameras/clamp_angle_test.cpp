#include <gtest/gtest.h>

#include "game/cameras/orbit_cam.h"
#include "game/cameras/smooth_mouse_look.h"

namespace {

struct Case {
    float angle, min, max, result;
};

// Both cameras clamp their angles by the same rule.
TEST(ClampAngle, BringsBackOneTurnThenClamps) {
    const Case cases[] = {
        {-400.0f, -360.0f, 360.0f, -40.0f},
        {-400.0f, -20.0f, 80.0f, -20.0f},
        {370.0f, -20.0f, 80.0f, 10.0f},
        {370.0f, -360.0f, 360.0f, 10.0f},
        // Only one turn comes back, and only past a full turn.
        {-360.0f, -360.0f, 360.0f, -360.0f},
        {360.0f, -360.0f, 360.0f, 360.0f},
        {800.0f, -360.0f, 360.0f, 360.0f},
        {-800.0f, -1000.0f, 1000.0f, -440.0f},
        // An angle just under a turn is not wrapped: 350 meets the top limit.
        {350.0f, -20.0f, 80.0f, 80.0f},
        {-30.0f, -20.0f, 80.0f, -20.0f},
        {45.0f, -20.0f, 80.0f, 45.0f},
        {-20.0f, -20.0f, 80.0f, -20.0f},
        {80.0f, -20.0f, 80.0f, 80.0f},
        {0.0f, 10.0f, 60.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " in [" << c.min << ", " << c.max << "]");
        EXPECT_FLOAT_EQ(tanker::OrbitCam::ClampAngle(c.angle, c.min, c.max), c.result);
        EXPECT_FLOAT_EQ(tanker::SmoothMouseLook::ClampAngle(c.angle, c.min, c.max), c.result);
    }
}

// Limits set the wrong way round still give a defined answer (the lower one wins first).
TEST(ClampAngle, LimitsTheWrongWayRoundAreDefined) {
    EXPECT_EQ(tanker::OrbitCam::ClampAngle(0.0f, 10.0f, -10.0f), 10.0f);
    EXPECT_EQ(tanker::SmoothMouseLook::ClampAngle(20.0f, 10.0f, -10.0f), -10.0f);
}

}  // namespace
