/*
 * Checks the mouse look without any pointer movement: limits that exclude an angle of 0 force a
 * known turn, and the result is compared with the start orientation times that turn. The fixture
 * puts a tilted head under a turned rig, so mixing up local and world rotation would show. Limits
 * and axes are set before the scene starts, and several frames then show that the forced turn
 * holds and does not build up.
 */
#include "game/cameras/smooth_mouse_look.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/cameras/camera_fixture.h"
#include "platform/physics/rigidbody.h"

namespace {

using camera_testing::sameRotation;
using platform::Quat;
using platform::Vec3;
using tanker::SmoothMouseLook;
using Axes = tanker::SmoothMouseLook::RotationAxes;

constexpr float kDegToRad = 0.017453292519943295f;

class SmoothMouseLookTest : public camera_testing::CameraFixture {
protected:
    SmoothMouseLookTest() : rig(object("Rig")), head(object("Head", &rig)) {
        // A turned parent: the component works on the local rotation.
        rig.transform().setEulerAngles({0.0f, 70.0f, 0.0f});
        head.transform().setLocalEulerAngles(startEuler);
        look = &head.addComponent<SmoothMouseLook>();
    }

    Quat startRotation() const { return platform::fromEuler(startEuler); }

    const Vec3 startEuler{20.0f, 30.0f, 5.0f};
    // Must stay declared before head: members are initialised in declaration order, and head is
    // created with rig as its parent.
    platform::GameObject& rig;
    platform::GameObject& head;
    SmoothMouseLook* look = nullptr;
};

TEST_F(SmoothMouseLookTest, DefaultLimitsHoldTheStartOrientation) {
    start();
    frame();
    EXPECT_TRUE(sameRotation(head.transform().localRotation(), startRotation()));

    // Whatever turns it between frames, the next frame puts it back.
    head.transform().setLocalEulerAngles({0.0f, 180.0f, 45.0f});
    // The rotation is rebuilt from the remembered start orientation and not added to the current
    // one, so nothing of the 180 and 45 degrees remains.
    frame();
    EXPECT_TRUE(sameRotation(head.transform().localRotation(), startRotation()));
}

TEST_F(SmoothMouseLookTest, LowestPitchOfTenHoldsItTippedUpByTen) {
    // The untouched pitch angle of 0 lies below this limit and is lifted to 10. After three frames
    // it must still be 10, not 30.
    look->minimumY = 10.0f;
    start();
    frames(3);
    const Quat original = startRotation();
    const Vec3 startForward = original * platform::axis::forward;
    const Vec3 startUp = original * platform::axis::up;
    const Vec3 forward = head.transform().localRotation() * platform::axis::forward;
    // Rounding can push the dot product slightly past 1, where acos gives no number, so it is
    // clamped first.
    EXPECT_NEAR(std::acos(glm::clamp(glm::dot(forward, startForward), -1.0f, 1.0f)) / kDegToRad, 10.0f,
                1e-2f);
    // The angle alone cannot tell up from down; this product is about 0.174 when tipped up and
    // -0.174 when tipped down.
    EXPECT_NEAR(glm::dot(forward, startUp), std::sin(10.0f * kDegToRad), 1e-4f)
        << "tipped towards its own up";
    const Vec3 right = head.transform().localRotation() * platform::axis::right;
    EXPECT_NEAR(glm::dot(right, original * platform::axis::right), 1.0f, 1e-4f)
        << "turned about its own right axis";
}

struct LimitCase {
    const char* name;
    Axes axes;
    float minimumX, maximumX, minimumY, maximumY;
    float yaw,
        pitch;  // held turn from the start orientation about its own up, and upwards about its own right
};

class SmoothMouseLookLimitTest : public SmoothMouseLookTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(SmoothMouseLookLimitTest, HoldsTheTurnThatTheLimitsForce) {
    const LimitCase& c = GetParam();
    look->axes = c.axes;
    look->minimumX = c.minimumX;
    look->maximumX = c.maximumX;
    look->minimumY = c.minimumY;
    look->maximumY = c.maximumY;
    start();
    frames(3);
    // The factors act from right to left, pitch before yaw. The pitch is negated because a
    // positive turn about the right axis tips the view down.
    const Quat turn =
        platform::angleAxis(c.yaw, platform::axis::up) * platform::angleAxis(-c.pitch, platform::axis::right);
    // With the start rotation on the left, the turn happens about the head's own axes; the other
    // order would use the parent's.
    EXPECT_TRUE(sameRotation(head.transform().localRotation(), startRotation() * turn));
}

// An angle of 0 moves to the nearest limit when it is outside them: 15 to 360 forces 15, -360 to
// -25 forces -25, and -60 to -5 forces -5. Limits of an axis that is not selected have no effect.
INSTANTIATE_TEST_SUITE_P(
    Axes, SmoothMouseLookLimitTest,
    testing::Values(LimitCase{"BothDefaults", Axes::MouseXAndY, -360, 360, -60, 60, 0, 0},
                    LimitCase{"BothPitchUp", Axes::MouseXAndY, -360, 360, 10, 60, 0, 10},
                    LimitCase{"BothYawAndPitch", Axes::MouseXAndY, 15, 360, 10, 60, 15, 10},
                    LimitCase{"BothPitchDown", Axes::MouseXAndY, -360, 360, -60, -5, 0, -5},
                    LimitCase{"YawOnlyIgnoresPitchLimits", Axes::MouseX, -360, 360, 10, 60, 0, 0},
                    LimitCase{"YawOnly", Axes::MouseX, -360, -25, -60, 60, -25, 0},
                    LimitCase{"PitchOnly", Axes::MouseY, -360, 360, 10, 60, 0, 10},
                    LimitCase{"PitchOnlyIgnoresYawLimits", Axes::MouseY, 15, 360, -60, 60, 0, 0}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST_F(SmoothMouseLookTest, FreezesTheRotationOfItsRigidBody) {
    auto& body = head.addComponent<platform::Rigidbody>();
    // Kinematic, so that physics forces do not move the head during the frame.
    body.setKinematic(true);
    start();
    frame();
    EXPECT_TRUE(body.freezeRotation());
    EXPECT_TRUE(errors().empty());
}

}  // namespace
