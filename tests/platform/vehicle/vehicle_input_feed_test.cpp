/*
 * Checks the service that carries a player's controls to the truck. The first tests write to the
 * feed alone and read it back, one control at a time and as a whole struct. The others drive a
 * truck through the physics: isPlayer decides whether it takes the feed or its own input field,
 * and appliedInput() tells what it really used.
 */
#include "platform/vehicle/vehicle_input_feed.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/vehicle/vehicle_controller.h"
#include "truck_fixture.h"

namespace {

using platform::VehicleInput;
using platform::VehicleInputFeed;
using testing_support::TruckFixture;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(VehicleInputFeed, WrittenValuesAreKeptWithinTheirRanges) {
    struct Case {
        float written;
        // The brake has no negative side: -3 is kept as 0 there but as -1 for throttle and steer.
        // NaN needs a rule of its own, since ordered comparisons with it are false and a bounds
        // test alone would let it through; it becomes 0.
        float throttle, brake, steer;  // what each setter keeps
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0.5f, 0.5f},       {2.0f, 1.0f, 1.0f, 1.0f}, {-3.0f, -1.0f, 0.0f, -1.0f},
        {kNaN, 0.0f, 0.0f, 0.0f},       {kInf, 1.0f, 1.0f, 1.0f}, {-kInf, -1.0f, 0.0f, -1.0f},
        {-0.25f, -0.25f, 0.0f, -0.25f},
    };
    platform::Engine engine;
    VehicleInputFeed& feed = engine.service<VehicleInputFeed>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        feed.setThrottle(c.written);
        feed.setBrake(c.written);
        feed.setSteer(c.written);
        EXPECT_EQ(feed.input().throttle, c.throttle);
        EXPECT_EQ(feed.input().brake, c.brake);
        EXPECT_EQ(feed.input().steer, c.steer);

        // If set() stored the struct as given, a written 2.0 would now replace the 1.0 that the
        // setters left.
        feed.set(VehicleInput{c.written, c.written, c.written, true});
        EXPECT_EQ(feed.input().throttle, c.throttle);
        EXPECT_EQ(feed.input().brake, c.brake);
        EXPECT_EQ(feed.input().steer, c.steer);
        EXPECT_TRUE(feed.input().handbrake);
    }
}

TEST(VehicleInputFeed, ResetLetsGoOfEverything) {
    platform::Engine engine;
    VehicleInputFeed& feed = engine.service<VehicleInputFeed>();
    feed.set(VehicleInput{1.0f, 0.5f, -1.0f, true});
    feed.reset();
    EXPECT_EQ(feed.input().throttle, 0.0f);
    EXPECT_EQ(feed.input().brake, 0.0f);
    EXPECT_EQ(feed.input().steer, 0.0f);
    EXPECT_FALSE(feed.input().handbrake);
}

using VehicleInputRouting = TruckFixture;

TEST_F(VehicleInputRouting, PlayerTruckDrivesFromTheFeedNotItsOwnInput) {
    settledTruck();
    vehicle->isPlayer = true;
    // The truck's own input asks for full reverse, so moving forward along +z can only come from
    // the feed.
    vehicle->input = VehicleInput{-1.0f, 0.0f, 0.0f, false};
    engine.service<VehicleInputFeed>().setThrottle(1.0f);
    runFor(3.0);
    EXPECT_GT(position().z, 2.0f);
    EXPECT_EQ(vehicle->appliedInput().throttle, 1.0f);
}

TEST_F(VehicleInputRouting, OtherVehiclesIgnoreTheFeed) {
    settledTruck();
    vehicle->isPlayer = false;
    engine.service<VehicleInputFeed>().setThrottle(1.0f);
    runFor(3.0);
    EXPECT_NEAR(position().z, 0.0f, 0.1f);
    // The same truck then drives on its own input, which shows that it stood still by choice of
    // source and not because it couldn't move.
    vehicle->input.throttle = 1.0f;
    runFor(3.0);
    EXPECT_GT(position().z, 2.0f);
}

TEST_F(VehicleInputRouting, OwnInputOutOfRangeIsClampedBeforeUse) {
    settledTruck();
    vehicle->input = VehicleInput{kNaN, 5.0f, -7.0f, false};
    frames(3);
    EXPECT_EQ(vehicle->appliedInput().throttle, 0.0f);
    EXPECT_EQ(vehicle->appliedInput().brake, 1.0f);
    EXPECT_EQ(vehicle->appliedInput().steer, -1.0f);
}

}  // namespace
