/*
 * Checks the wheel poses the controller hands out and the engine values that go with driving. The
 * wheel tests hold the poses against the axle offsets, the steering angle and the distance rolled,
 * and look at ground contact in the air and after landing. The engine tests follow revs and pitch
 * from rest to speed and back, and the choice of sound mode.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/vehicle_controller.h"
#include "truck_fixture.h"

namespace {

using platform::Quat;
using platform::Vec3;
using platform::VehicleInput;
using platform::VehicleSettings;
using testing_support::TruckFixture;

constexpr float kTwoPi = 6.2831853f;

using TruckWheels = TruckFixture;

TEST_F(TruckWheels, PosesSitAtTheAxlesOnTheGround) {
    VehicleSettings s;
    s.rearAxles = 2;
    settledTruck(s);
    const auto& poses = vehicle->wheelPoses();
    // Two front wheels and two on each rear axle: 2 + 2 * 2 = 6. Poses run front to back, left
    // before right, and the table below relies on that order.
    ASSERT_EQ(poses.size(), 6u);
    const float half = 0.5f * s.trackWidth;
    const struct {
        float x, z;
    } expected[] = {{-half, s.frontAxleOffset},
                    {half, s.frontAxleOffset},
                    {-half, s.rearAxleOffset},
                    {half, s.rearAxleOffset},
                    {-half, s.rearAxleOffset - s.rearAxleSpacing},
                    {half, s.rearAxleOffset - s.rearAxleSpacing}};
    for (std::size_t i = 0; i < poses.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec3 local = truck->transform().inverseTransformPoint(poses[i].position);
        EXPECT_NEAR(local.x, expected[i].x, 0.01f);
        EXPECT_NEAR(local.z, expected[i].z, 0.01f);
        // Resting on the ground: the centre one radius up.
        EXPECT_NEAR(poses[i].position.y, s.wheelRadius, 0.05f);
        EXPECT_TRUE(poses[i].grounded);
    }
}

TEST_F(TruckWheels, FrontWheelsShowTheSteeringAndRearWheelsStayStraight) {
    settledTruck();
    // The brake holds the truck in place while it steers, so the body keeps facing +z and a
    // wheel's world direction shows its steering alone.
    driveFor(1.0, VehicleInput{0.0f, 1.0f, 1.0f, false});
    const auto& poses = vehicle->wheelPoses();
    for (std::size_t i = 0; i < poses.size(); ++i) {
        SCOPED_TRACE(i);
        const float expectedAngle = i < 2 ? vehicle->steerAngle() : 0.0f;
        EXPECT_NEAR(poses[i].steerAngle, expectedAngle, 0.01f);
        // The wheel's rolling direction turns with the steering, to the right for a positive angle.
        const Vec3 rolling = poses[i].rotation * platform::axis::forward;
        // Measured from +z towards +x: a direction of (0.5, 0, 0.866) reads as 30 degrees to the
        // right.
        EXPECT_NEAR(std::atan2(rolling.x, rolling.z) * testing_support::kRadToDeg, expectedAngle, 0.5f);
    }
    EXPECT_GT(vehicle->steerAngle(), 30.0f);
}

TEST_F(TruckWheels, WheelsTurnAsFarAsTheTruckRolls) {
    settledTruck();
    const float startZ = position().z;
    driveFor(1.5, VehicleInput{0.5f, 0.0f, 0.0f, false});
    vehicle->input = VehicleInput{0.0f, 1.0f, 0.0f, false};
    runner.runUntil([&] { return std::fabs(vehicle->speed()) < 0.05f; }, 20 * 60);
    const float rolled = position().z - startZ;
    ASSERT_GT(rolled, 1.0f);

    // The rear (driven) wheel's turn relative to the body, about the axle; rolling forward turns the top
    // forward.
    const Quat rel = glm::inverse(truck->transform().rotation()) * vehicle->wheelPoses()[2].rotation;
    // A turn by a about the x axis has x = sin(a/2) and w = cos(a/2), so twice the atan2 is the
    // angle. Rear wheels do not steer, which leaves only the spin in `rel`.
    float spin = 2.0f * std::atan2(rel.x, rel.w);
    // fmod keeps the sign of its first argument, so two full turns are added first: -1 becomes
    // 11.57 and then 5.28.
    spin = std::fmod(spin + 2.0f * kTwoPi, kTwoPi);
    const float expected = std::fmod(rolled / vehicle->settings.wheelRadius, kTwoPi);
    float diff = std::fabs(spin - expected);
    // Angles wrap, so take the shorter way round: 0.1 and 6.2 differ by 6.1 directly but by only
    // 0.18 across the wrap.
    diff = std::min(diff, kTwoPi - diff);
    EXPECT_LT(diff, 0.35f) << "spin " << spin << " expected " << expected;
}

TEST_F(TruckWheels, NoWheelsBeforeTheTruckIsLiveOrAfterItIsDisabled) {
    buildTruck();
    EXPECT_TRUE(vehicle->wheelPoses().empty());
    EXPECT_FALSE(vehicle->isGrounded());
    start();
    runFor(1.0);
    EXPECT_EQ(vehicle->wheelPoses().size(), 4u);
    vehicle->setEnabled(false);
    // Disabling takes effect at once; no frame runs in between.
    EXPECT_TRUE(vehicle->wheelPoses().empty());
    EXPECT_EQ(vehicle->speed(), 0.0f);
}

TEST_F(TruckWheels, AirborneTruckIsNotGrounded) {
    buildTruck({}, {0.0f, 30.0f, 0.0f});
    start();
    runFor(0.3);
    EXPECT_FALSE(vehicle->isGrounded());
    EXPECT_EQ(vehicle->wheelsOnGround(), 0);
    runFor(5.0);
    EXPECT_TRUE(vehicle->isGrounded());
}

using TruckEngine = TruckFixture;

TEST_F(TruckEngine, RevsRiseWithThrottleAndSpeedWithinRange) {
    settledTruck();
    // Engine speed is a share from 0 to 1, not a count of revolutions, and at 0 the pitch rests at
    // idlePitch.
    EXPECT_NEAR(vehicle->engineSpeed(), 0.0f, 1e-3f);
    EXPECT_NEAR(vehicle->enginePitch(), vehicle->settings.idlePitch, 1e-3f);

    driveFor(0.5, VehicleInput{1.0f, 0.0f, 0.0f, false});
    const float early = vehicle->engineSpeed();
    EXPECT_GT(early, 0.0f);
    ASSERT_TRUE(speedUpTo(80.0f));
    const float fast = vehicle->engineSpeed();
    EXPECT_GT(fast, early);
    EXPECT_LE(fast, 1.0f);
    EXPECT_GT(vehicle->enginePitch(), vehicle->settings.idlePitch);
    EXPECT_LE(vehicle->enginePitch(), vehicle->settings.maxPitch);

    // Throttle off: the revs fall back.
    driveFor(1.0, VehicleInput{0.0f, 1.0f, 0.0f, false});
    EXPECT_LT(vehicle->engineSpeed(), fast);
}

TEST_F(TruckEngine, SoundModeStartsSingleSource) {
    settledTruck();
    EXPECT_EQ(vehicle->engineSoundMode(), platform::EngineSoundMode::SingleSource);
    vehicle->setEngineSoundMode(platform::EngineSoundMode::MultiSource);
    EXPECT_EQ(vehicle->engineSoundMode(), platform::EngineSoundMode::MultiSource);
}

}  // namespace
