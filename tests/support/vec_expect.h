#pragma once
// Component-wise comparisons of vectors and rotations for the tests, with the
// failing component named by gtest's own message.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math.h"

namespace testing_support {

inline void expectNear(platform::Vec3 actual, platform::Vec3 expected, float tolerance = 1e-4f,
                       const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

inline void expectNear(platform::Vec2 actual, platform::Vec2 expected, float tolerance = 1e-4f,
                       const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// Same rotation, whatever the sign of the quaternion (q and -q turn alike).
inline void expectSameRotation(const platform::Quat& actual, const platform::Quat& expected,
                               float tolerance = 1e-4f) {
    EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, tolerance)
        << "angle apart (degrees): " << glm::degrees(glm::angle(glm::inverse(expected) * actual));
}

}  // namespace testing_support
