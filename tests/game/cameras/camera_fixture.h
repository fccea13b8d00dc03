#pragma once
// A scene for the camera components: a headless engine at 1/60 s per frame,
// helpers to drag with the pointer and to compare poses.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/math.h"
#include "game/state/game_constants.h"
#include "support/engine_fixture.h"

namespace camera_testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// Same rotation, whatever the sign of the quaternion.
inline ::testing::AssertionResult sameRotation(const platform::Quat& a, const platform::Quat& b,
                                               float tolerance = 1e-4f) {
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (d > 1.0f - tolerance) return ::testing::AssertionSuccess();
    const platform::Vec3 ea = platform::toEuler(a), eb = platform::toEuler(b);
    return ::testing::AssertionFailure() << "rotations differ: euler (" << ea.x << ", " << ea.y << ", "
                                         << ea.z << ") vs (" << eb.x << ", " << eb.y << ", " << eb.z << ")";
}

inline ::testing::AssertionResult near(platform::Vec3 a, platform::Vec3 b, float tolerance = 1e-4f) {
    if (glm::length(a - b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Signed angle in (-180, 180], for comparing Euler readings near the 0/360 seam.
inline float signedAngle(float degrees) {
    return platform::wrapAngle180(degrees);
}

class CameraFixture : public testing_support::EngineFixture {
protected:
    CameraFixture() { tanker::GameConstants::resetToInitialValues(); }

    // Pointer button 0 held (or not) from the next frame on, with these virtual pointer readings.
    void pointer(bool held, float mouseX = 0.0f, float mouseY = 0.0f) {
        engine.input().setPointerButton(0, held);
        engine.virtualInput().setAxis("Mouse X", mouseX);
        engine.virtualInput().setAxis("Mouse Y", mouseY);
    }

    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& line : engine.log().lines()) {
            if (line.level == platform::LogLevel::Error) out.push_back(line.text);
        }
        return out;
    }
};

}  // namespace camera_testing
