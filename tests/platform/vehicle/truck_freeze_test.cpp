/*
 * Checks that a truck whose body turns kinematic stops dead, burns nothing and ignores its input,
 * and that a dynamic body lets it drive again. The tests freeze either a moving truck or one that
 * is not live yet, step headless time, and compare its place with what was noted at the freeze.
 */
#include <gtest/gtest.h>

#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "truck_fixture.h"

namespace {

using platform::VehicleInput;
using testing_support::TruckFixture;

constexpr VehicleInput kFullThrottle{1.0f, 0.0f, 0.0f, false};

using TruckFreeze = TruckFixture;

TEST_F(TruckFreeze, KinematicBodyHoldsTheTruckStillWhateverTheInput) {
    settledTruck();
    ASSERT_TRUE(speedUpTo(30.0f));
    body->setKinematic(true);
    // Read the reference pose only after a frame with the kinematic body, because the comparisons
    // below are exact.
    frame();
    const platform::Vec3 frozenAt = position();
    const platform::Quat frozenRot = truck->transform().rotation();
    const float fuel = vehicle->fuel();

    driveFor(3.0, VehicleInput{1.0f, 0.0f, 1.0f, false});
    EXPECT_EQ(position(), frozenAt);
    EXPECT_EQ(truck->transform().rotation(), frozenRot);
    EXPECT_EQ(vehicle->fuel(), fuel);
    EXPECT_FALSE(vehicle->isSimulating());
    // The wheels stay with the frozen body.
    ASSERT_FALSE(vehicle->wheelPoses().empty());
    // Wheel 0 is a front wheel, and the truck drove straight along +z, so the world z difference
    // is the axle offset.
    EXPECT_NEAR(vehicle->wheelPoses()[0].position.z - frozenAt.z, vehicle->settings.frontAxleOffset, 0.3f);
}

TEST_F(TruckFreeze, DynamicAgainTheTruckDrivesOnFromRest) {
    settledTruck();
    ASSERT_TRUE(speedUpTo(30.0f));
    body->setKinematic(true);
    runFor(2.0);
    const float frozenZ = position().z;

    body->setKinematic(false);
    vehicle->input = VehicleInput{};
    runFor(1.0);
    // It resumes at rest, not at the speed it had when frozen.
    EXPECT_LT(position().z - frozenZ, 1.0f);
    EXPECT_TRUE(vehicle->isSimulating());
    EXPECT_EQ(vehicle->wheelsOnGround(), vehicle->wheelCount());

    driveFor(4.0, kFullThrottle);
    EXPECT_GT(position().z - frozenZ, 5.0f);
    EXPECT_GT(vehicle->speed(), 10.0f);
}

TEST_F(TruckFreeze, TruckFrozenFromTheStartWaitsForRelease) {
    buildTruck();
    body->setKinematic(true);
    start();
    vehicle->input = kFullThrottle;
    runFor(2.0);
    // Exact, since the truck was built at z = 0.
    EXPECT_EQ(position().z, 0.0f);
    body->setKinematic(false);
    runFor(5.0);
    EXPECT_GT(position().z, 5.0f);
}

}  // namespace
