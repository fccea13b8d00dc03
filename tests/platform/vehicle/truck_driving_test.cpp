/*
 * Checks how the truck responds to its controls, by driving it on simulated physics and reading
 * back position, heading, speed and steering angle. The basic behaviour runs once with one rear
 * axle and once with two, while the handling limits use the fixture's default truck. Tests settle
 * the truck first, then write vehicle->input, which stays in force until replaced, and step the
 * simulation. VehicleInput is filled in the order throttle, brake, steer, handbrake; speeds are in
 * km/h and negative in reverse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/vehicle/vehicle_controller.h"
#include "truck_fixture.h"

namespace {

using platform::VehicleInput;
using platform::VehicleSettings;
using testing_support::TruckFixture;

// Changes only the axle count, so the four-wheel and six-wheel trucks share all their other
// settings.
VehicleSettings withRearAxles(int axles) {
    VehicleSettings s;
    s.rearAxles = axles;
    return s;
}

// The basic driving behaviour, on four wheels and on six.
class TruckDriving : public TruckFixture, public ::testing::WithParamInterface<int> {
protected:
    // The parameter is the number of rear axles, not of wheels.
    void SetUp() override { settledTruck(withRearAxles(GetParam())); }
};

TEST_P(TruckDriving, SettlesLevelOnAllItsWheels) {
    // Two front wheels plus two for each rear axle: 1 gives 4 and 2 gives 6.
    EXPECT_EQ(vehicle->wheelCount(), 2 + 2 * GetParam());
    EXPECT_EQ(vehicle->wheelsOnGround(), vehicle->wheelCount());
    EXPECT_TRUE(vehicle->isGrounded());
    EXPECT_NEAR(vehicle->speed(), 0.0f, 0.5f);
    EXPECT_LT(tilt(), 1.0f);
    // The body rides on its springs, clear of the ground.
    EXPECT_GT(position().y, 1.0f);
    EXPECT_LT(position().y, 1.7f);
}

TEST_P(TruckDriving, ThrottleDrivesForwardAlongZ) {
    driveFor(5.0, VehicleInput{1.0f, 0.0f, 0.0f, false});
    EXPECT_GT(position().z, 10.0f);
    // With no steering the truck must not drift sideways or turn, which would point to uneven
    // forces between left and right.
    EXPECT_NEAR(position().x, 0.0f, 0.3f);
    EXPECT_NEAR(heading(), 0.0f, 1.0f);
    EXPECT_GT(vehicle->speed(), 20.0f);
    EXPECT_FALSE(vehicle->isReversing());
}

TEST_P(TruckDriving, SteeringTurnsTowardsItsSign) {
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE("steer " + std::to_string(steer));
        // SetUp has already settled one truck, and the second pass follows a driven one, so each
        // direction starts in a new scene with a new truck.
        engine.beginScene("Again");
        settledTruck(withRearAxles(GetParam()));
        driveFor(4.0, VehicleInput{0.6f, 0.0f, steer, false});
        // Positive steer turns forward towards +x (right).
        EXPECT_GT(heading() * steer, 20.0f);
        // Multiplying by the steer sign lets one bound serve both directions: at steer -1 a
        // position of -3 becomes 3.
        EXPECT_GT(position().x * steer, 1.0f);
        EXPECT_GT(vehicle->steerAngle() * steer, 5.0f);
    }
}

TEST_P(TruckDriving, BrakeStopsTheTruckWithinAShortDistance) {
    ASSERT_TRUE(speedUpTo(40.0f));
    const float from = position().z;
    vehicle->input = VehicleInput{0.0f, 1.0f, 0.0f, false};
    // Gives up after 600 frames, so brakes that never stop the truck fail the test instead of
    // hanging it.
    ASSERT_TRUE(runner.runUntil([&] { return std::fabs(vehicle->speed()) < 0.5f; }, 10 * 60));
    EXPECT_LT(position().z - from, 30.0f);
    // And it stays put under the brake.
    const float stoppedAt = position().z;
    // The brake input is still set. This catches a truck that creeps or is pushed backwards once
    // it has stopped.
    runFor(2.0);
    EXPECT_NEAR(position().z, stoppedAt, 0.05f);
    EXPECT_NEAR(vehicle->speed(), 0.0f, 0.2f);
}

TEST_P(TruckDriving, NegativeThrottleFromStandstillReverses) {
    driveFor(4.0, VehicleInput{-1.0f, 0.0f, 0.0f, false});
    EXPECT_LT(position().z, -2.0f);
    EXPECT_LT(vehicle->speed(), -3.0f);
    EXPECT_TRUE(vehicle->isReversing());
    EXPECT_NEAR(heading(), 0.0f, 1.0f);
}

TEST_P(TruckDriving, NegativeThrottleWhileRollingForwardBrakesBeforeReversing) {
    ASSERT_TRUE(speedUpTo(30.0f));
    vehicle->input = VehicleInput{-1.0f, 0.0f, 0.0f, false};
    // The stop is checked before the reversing, so a truck that flipped straight into reverse
    // drive would not pass on its final speed alone.
    expectSlowsToAStop();
    runFor(3.0);
    EXPECT_TRUE(vehicle->isReversing());
    EXPECT_LT(vehicle->speed(), -2.0f);
}

TEST_P(TruckDriving, PositiveThrottleWhileReversingBrakesThenDrivesForward) {
    driveFor(4.0, VehicleInput{-1.0f, 0.0f, 0.0f, false});
    // Makes sure there is real backward motion to brake from; otherwise the test would only repeat
    // a start from standstill.
    ASSERT_LT(vehicle->speed(), -5.0f);
    vehicle->input = VehicleInput{1.0f, 0.0f, 0.0f, false};
    expectSlowsToAStop();
    // Taken once the truck has stopped, so any later gain in z comes from driving forward.
    const float backmost = position().z;
    runFor(5.0);
    EXPECT_FALSE(vehicle->isReversing());
    EXPECT_GT(vehicle->speed(), 5.0f);
    EXPECT_GT(position().z, backmost);
}

// The names returned here become part of the test names, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Axles, TruckDriving, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "FourWheels" : "SixWheels"; });

using TruckHandling = TruckFixture;

TEST_F(TruckHandling, SpeedStaysWithinTheLimitOfEachDirection) {
    struct Case {
        const char* name;
        float throttle;
        float limit;
    };
    const VehicleSettings defaults;
    // The limits come from default settings, so they follow any change to the defaults. The lower
    // bound matters as much as the upper: for a limit of 20 the fastest speed must lie between 17
    // and 22, so a truck that barely moves fails.
    for (const Case& c :
         {Case{"forward", 1.0f, defaults.maxSpeed}, Case{"reverse", -1.0f, defaults.reverseMaxSpeed}}) {
        SCOPED_TRACE(c.name);
        engine.beginScene(c.name);
        settledTruck();
        vehicle->input = VehicleInput{c.throttle, 0.0f, 0.0f, false};
        float fastest = 0.0f;
        for (int i = 0; i < 80 * 60; ++i) {
            frame();
            // The absolute value lets reverse, where speed is negative, be held to a positive
            // limit.
            fastest = std::max(fastest, std::fabs(vehicle->speed()));
        }
        EXPECT_LE(fastest, c.limit + 2.0f);
        EXPECT_GE(fastest, c.limit * 0.85f);
    }
}

TEST_F(TruckHandling, FullLockAtFortyDoesNotTipTheTruck) {
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE("steer " + std::to_string(steer));
        engine.beginScene("Turn");
        settledTruck();
        ASSERT_TRUE(speedUpTo(40.0f));
        float worstTilt = 0.0f;
        // Starts at the full count and can only fall, so a moment on too few wheels is kept even
        // if the truck lands again.
        int fewestWheels = vehicle->wheelCount();
        float turned = 0.0f;
        float lastHeading = heading();
        for (int i = 0; i < 8 * 60; ++i) {
            // Hold about 40 km/h through the turn.
            vehicle->input = VehicleInput{vehicle->speed() < 40.0f ? 1.0f : 0.0f, 0.0f, steer, false};
            frame();
            worstTilt = std::max(worstTilt, tilt());
            fewestWheels = std::min(fewestWheels, vehicle->wheelsOnGround());
            // Adding up the change in each frame measures the whole turn, which comparing only the
            // first and last headings would lose once the truck has gone far round.
            turned += platform::deltaAngle(lastHeading, heading());
            lastHeading = heading();
        }
        EXPECT_LT(worstTilt, 12.0f);
        EXPECT_GE(fewestWheels, vehicle->wheelCount() / 2);
        EXPECT_GT(turned * steer, 90.0f);
        // A truck that had nearly stopped would stay upright easily, so it must still be moving at
        // the end.
        EXPECT_GT(std::fabs(vehicle->speed()), 20.0f);
    }
}

TEST_F(TruckHandling, SteeringLockNarrowsWithSpeed) {
    settledTruck();
    // The brake keeps the truck standing while the wheels have a full second to reach their lock.
    driveFor(1.0, VehicleInput{0.0f, 1.0f, 1.0f, false});
    const float standstillLock = vehicle->steerAngle();
    EXPECT_NEAR(standstillLock, vehicle->settings.maxSteerAngle, 0.5f);

    // Releases the steering and brake before the run-up, so the truck does not gather speed with
    // its wheels still on full lock.
    vehicle->input = VehicleInput{};
    runFor(1.0);
    ASSERT_TRUE(speedUpTo(60.0f));
    vehicle->input = VehicleInput{1.0f, 0.0f, 1.0f, false};
    frames(10);
    EXPECT_LT(vehicle->steerAngle(), standstillLock * 0.8f);
    EXPECT_GT(vehicle->steerAngle(), 0.0f);
}

TEST_F(TruckHandling, WheelsTurnAtTheSteerSpeedNotAtOnce) {
    settledTruck();
    vehicle->input = VehicleInput{0.0f, 1.0f, 1.0f, false};
    runFor(0.1);
    const float afterAFewSteps = vehicle->steerAngle();
    EXPECT_GT(afterAFewSteps, 0.0f);
    // The angle may grow by at most steerSpeed degrees per second. The run lasts 0.1 s and the
    // bound allows 0.12 s, a margin for whole simulation steps; at 60 degrees per second that is
    // 7.2 degrees.
    EXPECT_LE(afterAFewSteps, vehicle->settings.steerSpeed * 0.12f);
}

TEST_F(TruckHandling, ReleasedThrottleLetsTheTruckRollToRest) {
    settledTruck();
    ASSERT_TRUE(speedUpTo(30.0f));
    vehicle->input = VehicleInput{};
    // Neither brake nor reverse throttle is applied, so the truck has to lose its speed by
    // rolling, hence the long allowance of 7200 frames.
    EXPECT_TRUE(runner.runUntil([&] { return std::fabs(vehicle->speed()) < 0.3f; }, 120 * 60));
}

TEST_F(TruckHandling, HandbrakeHoldsTheTruckAgainstTheThrottle) {
    settledTruck();
    driveFor(3.0, VehicleInput{1.0f, 0.0f, 0.0f, true});
    // Full throttle and handbrake act together for three seconds; the half metre covers small
    // movement either way.
    EXPECT_LT(std::fabs(position().z), 0.5f);
}

}  // namespace
