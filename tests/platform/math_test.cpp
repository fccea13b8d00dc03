// The angle conventions: y up, +z forward, +x right; Euler degrees applied z, x, y,
// read back in [0, 360).

#include "platform/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/vec_expect.h"

namespace {

using testing_support::expectNear;
using testing_support::expectSameRotation;

using platform::fromEuler;
using platform::Quat;
using platform::toEuler;
using platform::Vec3;
namespace axis = platform::axis;

// Angles in degrees are turned into quaternions, checked by where they send the axis vectors, and
// read back as angles. The fixed cases pin the signs and the order of the turns; the sweep checks
// that toEuler and fromEuler undo each other. Where several angle triples mean one rotation,
// rotations are compared instead of numbers. The last tests cover degenerate directions and axes,
// and the wrapping of single angles.
constexpr float kTol = 1e-4f;

TEST(MathTest, PositiveYawTurnsForwardTowardsRight) {
    expectNear(fromEuler(0, 90, 0) * axis::forward, axis::right);
    expectNear(fromEuler(0, 90, 0) * axis::right, -axis::forward);
    expectNear(fromEuler(0, 45, 0) * axis::forward, Vec3(std::sqrt(0.5f), 0, std::sqrt(0.5f)));
}

TEST(MathTest, PositivePitchTipsForwardDownwards) {
    const Vec3 f = fromEuler(30, 0, 0) * axis::forward;
    // Tipping by 30 degrees gives y = -sin 30 = -0.5 and z = cos 30, the root of 0.75.
    expectNear(f, Vec3(0, -0.5f, std::sqrt(0.75f)));
    expectNear(fromEuler(90, 0, 0) * axis::forward, -axis::up);
    expectNear(fromEuler(-90, 0, 0) * axis::forward, axis::up);
}

TEST(MathTest, PositiveRollAboutForwardRaisesTheRightSide) {
    expectNear(fromEuler(0, 0, 90) * axis::right, axis::up);
    expectNear(fromEuler(0, 0, 90) * axis::forward, axis::forward);
}

TEST(MathTest, EulerAnglesApplyZThenXThenY) {
    // Pitch before yaw: forward goes down and stays down under the yaw.
    expectNear(fromEuler(90, 90, 0) * axis::forward, -axis::up);
    // Roll before pitch: right goes up, then the pitch tips up to forward.
    expectNear(fromEuler(90, 0, 90) * axis::right, axis::forward);
    // Roll before yaw: right goes up and stays up.
    expectNear(fromEuler(0, 90, 90) * axis::right, axis::up);
    const Vec3 e{20, 50, 70};
    // The rightmost factor acts on a vector first, so this product turns about z, then x, then y.
    expectSameRotation(fromEuler(e), platform::angleAxis(e.y, axis::up) *
                                         platform::angleAxis(e.x, axis::right) *
                                         platform::angleAxis(e.z, axis::forward));
}

TEST(MathTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    // A quaternion keeps no count of whole turns: 450 reads back as 90, and -720.5 as 359.5 after
    // three turns are added. The pitches here stay within 90 degrees of level, where the same
    // triple comes back.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}}, {{-30, -90, -10}, {330, 270, 350}},
        {{0, 360, 0}, {0, 0, 0}},         {{0, 450, 0}, {0, 90, 0}},    {{0, -720.5f, 0}, {0, 359.5f, 0}},
        {{80, 200, 300}, {80, 200, 300}}, {{0, 180, 0}, {0, 180, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 e = toEuler(fromEuler(c.in));
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        expectNear(e, c.out, 2e-3f);
        // The tolerance alone would let -0.001 pass for 0, so the range is checked exactly.
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(MathTest, ReadBackGivesTheSameRotationForAnyAngles) {
    for (float x = -170; x <= 180; x += 37) {
        for (float y = -350; y <= 360; y += 71) {
            for (float z = -180; z <= 180; z += 53) {
                const Quat q = fromEuler(x, y, z);
                SCOPED_TRACE(testing::Message() << x << "," << y << "," << z);
                // Pitches past 90 may come back as other numbers: (126, y, z) is the same rotation
                // as (54, y + 180, z + 180).
                expectSameRotation(fromEuler(toEuler(q)), q);
            }
        }
    }
}

// At a pitch of 90 or -90, yaw and roll turn about the same line, so their shares cannot be told
// apart. The rule is that roll reads 0 and yaw takes the whole turn.
TEST(MathTest, StraightUpOrDownReadsBackWithTheTurnInYaw) {
    for (float pitch : {90.0f, -90.0f}) {
        const Quat q = fromEuler(pitch, 30, 0);
        const Vec3 e = toEuler(q);
        EXPECT_NEAR(e.x, platform::wrapAngle360(pitch), 1e-2f);
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
        expectSameRotation(fromEuler(e), q, 1e-3f);
    }
}

TEST(MathTest, LookRotationPointsForwardWithWorldUpAsUp) {
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, -2, 0.5f}, {0, -1, 0}, {0, 1, 0}};
    for (Vec3 d : dirs) {
        const Quat q = platform::lookRotation(d);
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
        expectNear(q * axis::forward, glm::normalize(d));
        // Right stays horizontal; up leans towards world up.
        EXPECT_NEAR((q * axis::right).y, 0.0f, kTol);
        // Looking straight up or down leaves the up axis horizontal, with y near 0, so the check
        // is skipped there.
        if (std::fabs(glm::normalize(d).y) < 0.99f) {
            EXPECT_GT((q * axis::up).y, 0.0f);
        }
    }
    expectNear(toEuler(platform::lookRotation({1, 0, 0})), {0, 90, 0});
    expectNear(toEuler(platform::lookRotation({0, -1, 0})), {90, 0, 0});
    // Straight up and straight down are plain pitches: no roll of the right axis.
    expectSameRotation(platform::lookRotation({0, 1, 0}), fromEuler(-90, 0, 0));
    expectSameRotation(platform::lookRotation({0, -3, 0}), fromEuler(90, 0, 0));
    expectSameRotation(platform::lookRotation({0, 0, 1}, {0, 0, 1}), platform::kIdentity);
    expectSameRotation(platform::lookRotation({0, 0, 0}), platform::kIdentity);
    expectSameRotation(platform::lookRotation({std::nanf(""), 0, 1}), platform::kIdentity);
}

TEST(MathTest, AngleAxisNormalisesItsAxisAndIgnoresAZeroAxis) {
    expectSameRotation(platform::angleAxis(90, {0, 5, 0}), fromEuler(0, 90, 0));
    expectSameRotation(platform::angleAxis(90, {0, 0, 0}), platform::kIdentity);
}

TEST(MathTest, AngleWrapping) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in, wrapped360, wrapped180;
    };
    // The half-turn belongs to the positive side: -180 becomes 180, and 181 becomes -179. Adding
    // 360 to -1e-9 rounds to 360 in a float, which is outside the range, so 0 is wanted.
    const Case cases[] = {
        {0, 0, 0},
        {360, 0, 0},
        {-90, 270, -90},
        {540, 180, 180},
        {-180, 180, 180},
        {181, 181, -179},
        {-0.0001f, 359.9999f, -0.0001f},
        {-1e-9f, 0, 0},
        {nan, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_NEAR(platform::wrapAngle360(c.in), c.wrapped360, 1e-3f);
        // For -0.0001 a result of 360 would be within the tolerance, so this strict bound is what
        // rejects it.
        EXPECT_LT(platform::wrapAngle360(c.in), 360.0f);
        EXPECT_NEAR(platform::wrapAngle180(c.in), c.wrapped180, 1e-3f);
    }
    EXPECT_NEAR(platform::deltaAngle(350, 10), 20, 1e-4f);
    EXPECT_NEAR(platform::deltaAngle(10, 350), -20, 1e-4f);
    // From 350 the short way to 10 is +20, and half of it gives 360: the result is not wrapped.
    EXPECT_NEAR(platform::lerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(platform::lerpAngle(0, 90, 2.0f), 90, 1e-4f) << "t is clamped";
    EXPECT_FLOAT_EQ(platform::lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(platform::clamp01(1.5f), 1);
}

}  // namespace
