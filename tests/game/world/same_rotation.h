#pragma once
// Compares orientations whichever of the two quaternions stands for each, to within a few hundredths
// of a degree, and prints Euler angles when they differ.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math.h"

namespace world_testing {

inline ::testing::AssertionResult sameRotation(const platform::Quat& actual, const platform::Quat& expected) {
    if (std::abs(glm::dot(actual, expected)) > 1.0f - 2e-7f) return ::testing::AssertionSuccess();
    const platform::Vec3 a = platform::toEuler(actual);
    const platform::Vec3 e = platform::toEuler(expected);
    return ::testing::AssertionFailure() << "Euler (" << a.x << ", " << a.y << ", " << a.z << ") where ("
                                         << e.x << ", " << e.y << ", " << e.z << ") was expected";
}

}  // namespace world_testing
