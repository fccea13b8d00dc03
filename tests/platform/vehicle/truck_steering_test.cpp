// Steering from on/off controls (keys, touch buttons): the wheels turn in at a
// pace that slows with speed and come back straight by themselves, and the
// lock narrows at speed, so a tap moves the truck over and a hold turns a
// corner. A stick or the on-screen wheel is taken as it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/vehicle/vehicle_controller.h"
#include "truck_fixture.h"

namespace {

using platform::VehicleInput;
using platform::VehicleSettings;
using testing_support::TruckFixture;

constexpr double kFrame = 1.0 / 60.0;

struct SteerTrace {
    std::vector<float> angle;  // front wheels, degrees, one per frame
    float headingChange = 0.0f;
    float sideways = 0.0f;  // metres moved across the truck's starting heading
};

class TruckSteering : public TruckFixture {
protected:
    // Brings the truck to `kmh` on a straight line and holds it there.
    void cruiseAt(float kmh) {
        settledTruck();
        ASSERT_TRUE(speedUpTo(kmh));
        for (int i = 0; i < 60; ++i) holdFrame(kmh, 0.0f, false);
    }
    void holdFrame(float kmh, float steer, bool ramp) {
        const float v = vehicle->speed();
        VehicleInput in;
        in.throttle = std::clamp((kmh - v) * 0.3f, 0.0f, 1.0f);
        in.brake = v > kmh + 2.0f ? 0.3f : 0.0f;
        in.steer = steer;
        in.rampSteer = ramp;
        vehicle->input = in;
        frame();
    }
    // A press of `pressSeconds` on the right key, then `afterSeconds` with nothing held, at `kmh`.
    SteerTrace press(float kmh, double pressSeconds, double afterSeconds) {
        SteerTrace t;
        const float heading0 = heading();
        const platform::Vec3 start = position();
        const platform::Vec3 right = truck->transform().right();
        for (int i = 0; i < static_cast<int>(pressSeconds / kFrame); ++i) {
            holdFrame(kmh, 1.0f, true);
            t.angle.push_back(vehicle->steerAngle());
        }
        for (int i = 0; i < static_cast<int>(afterSeconds / kFrame); ++i) {
            holdFrame(kmh, 0.0f, true);
            t.angle.push_back(vehicle->steerAngle());
        }
        t.headingChange = platform::wrapAngle180(heading() - heading0);
        t.sideways = glm::dot(position() - start, right);
        return t;
    }
};

struct SpeedCase {
    float kmh;
};

class TruckSteeringAtSpeed : public TruckSteering, public testing::WithParamInterface<SpeedCase> {};

// How long the wheels take to reach `share` of the angle they end at, seconds.
double timeToReach(const std::vector<float>& angle, float share) {
    const float end = angle.back();
    for (std::size_t i = 0; i < angle.size(); ++i) {
        if (std::fabs(angle[i]) >= std::fabs(end) * share) return static_cast<double>(i + 1) * kFrame;
    }
    return 1e9;
}

TEST_P(TruckSteeringAtSpeed, ATapTurnsTheWheelsALittleAndTheyComeBackStraight) {
    const float kmh = GetParam().kmh;
    cruiseAt(kmh);
    const VehicleSettings& s = vehicle->settings;
    const SteerTrace tap = press(kmh, 0.25, 3.0);
    const float peak = *std::max_element(tap.angle.begin(), tap.angle.end());
    EXPECT_GT(peak, 0.5f) << "the wheels answer a tap";
    // A quarter of a second of a ramp that takes half a second or more at a standstill.
    EXPECT_LT(peak, s.maxSteerAngle * 0.25f / s.steerRampTime);
    // Straight again soon after the key comes up, and they stay so.
    const std::size_t released = static_cast<std::size_t>(0.25 / kFrame);
    const std::size_t straightBy = released + static_cast<std::size_t>((s.steerCentreTime + 0.1) / kFrame);
    for (std::size_t i = straightBy; i < tap.angle.size(); ++i)
        ASSERT_NEAR(tap.angle[i], 0.0f, 0.05f) << "frame " << i;
    // Over by a little, not off the road: a tap is no turn.
    EXPECT_GT(tap.headingChange, 0.2f);
    EXPECT_LT(tap.headingChange, 6.0f);
}

TEST_P(TruckSteeringAtSpeed, HoldingTheKeyBringsTheLockInOverTime) {
    const float kmh = GetParam().kmh;
    cruiseAt(kmh);
    const VehicleSettings& s = vehicle->settings;
    const SteerTrace hold = press(kmh, 3.0, 0.0);
    // Steadily in (the lock itself breathes a little with the speed held), never past where it ends.
    for (std::size_t i = 1; i < hold.angle.size(); ++i) ASSERT_GE(hold.angle[i], hold.angle[i - 1] - 0.05f);
    const float speedShare = std::clamp(std::fabs(vehicle->speed()) / s.maxSpeed, 0.0f, 1.0f);
    const double rampTime = s.steerRampTime + (s.steerRampTimeAtSpeed - s.steerRampTime) * speedShare;
    EXPECT_NEAR(timeToReach(hold.angle, 0.95f), 0.95 * rampTime, 0.15);
    EXPECT_GT(hold.angle.back(), 1.0f);
    EXPECT_LE(hold.angle.back(), s.maxSteerAngle + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TruckSteeringAtSpeed, testing::Values(SpeedCase{20.0f}, SpeedCase{60.0f}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.kmh)) + "kmh";
                         });

TEST_F(TruckSteering, AtSpeedTheLockIsNarrowerAndComesInSlower) {
    cruiseAt(20.0f);
    const SteerTrace slow = press(20.0f, 3.0, 0.0);
    const SteerTrace slowCorner = press(20.0f, 4.0, 0.0);
    EXPECT_GT(slow.headingChange + slowCorner.headingChange, 80.0f) << "holding the key turns a corner";

    cruiseAt(60.0f);
    const SteerTrace fast = press(60.0f, 3.0, 0.0);
    EXPECT_LT(fast.angle.back(), slow.angle.back() * 0.5f);
    EXPECT_GT(timeToReach(fast.angle, 0.9f), timeToReach(slow.angle, 0.9f));
}

// The steer the wheels are asked to reach, in the truck's own words, at a standstill.
TEST_F(TruckSteering, LettingGoAndSwitchingSidesGoThroughTheCentreAtTheCentringPace) {
    settledTruck();
    const VehicleSettings& s = vehicle->settings;
    // Within a physics step or so (0.02 s) of where the ramp puts it.
    constexpr float kStep = 0.07f;
    auto run = [&](float steer, double seconds) {
        vehicle->input = VehicleInput{0.0f, 1.0f, steer, false, true};
        runFor(seconds);
        return vehicle->steerDemand();
    };
    EXPECT_NEAR(run(1.0f, s.steerRampTime * 0.5), 0.5f, kStep);
    EXPECT_NEAR(run(1.0f, s.steerRampTime), 1.0f, 1e-4f);
    // From full right to left: back through the centre at the centring pace, then out at the ramp's.
    EXPECT_NEAR(run(-1.0f, s.steerCentreTime * 0.5), 0.5f, kStep);
    EXPECT_NEAR(run(-1.0f, s.steerCentreTime * 0.5 + s.steerRampTime * 0.5), -0.5f, 2.0f * kStep);
    EXPECT_NEAR(run(0.0f, s.steerCentreTime * 0.25), -0.25f, kStep);
    EXPECT_NEAR(run(0.0f, s.steerCentreTime), 0.0f, 1e-4f);
}

TEST_F(TruckSteering, AStickIsTakenAsItIs) {
    settledTruck();
    vehicle->input = VehicleInput{0.0f, 1.0f, 0.6f, false, false};
    frame();
    frame();
    EXPECT_FLOAT_EQ(vehicle->steerDemand(), 0.6f);
    runFor(1.0);
    EXPECT_NEAR(vehicle->steerAngle(), 0.6f * vehicle->settings.maxSteerAngle, 0.01f);
}

}  // namespace
