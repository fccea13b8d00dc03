/*
 * Checks how the tank drains, which amounts it takes and what happens to the drive once it is
 * empty. The tests choose settings before the truck goes live, set a fuel level, drive for some
 * simulated seconds and read the level back. BurnMeter steps alongside the truck and sums the
 * expected burn on its own, as a second opinion on the controller's figure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/component.h"
#include "platform/vehicle/vehicle_controller.h"
#include "truck_fixture.h"

namespace {

using platform::VehicleInput;
using platform::VehicleSettings;
using testing_support::TruckFixture;

constexpr VehicleInput kFullThrottle{1.0f, 0.0f, 0.0f, false};

// Runs after the truck in every physics step and adds up what the engine should have burnt in it.
class BurnMeter : public platform::Component {
public:
    explicit BurnMeter(const platform::VehicleController& truck) : truck_(truck) {}
    void onFixedUpdate() override {
        if (truck_.appliedInput().throttle != 0.0f && truck_.isSimulating()) {
            // Rate times engine speed times step length: a rate of 2 at engine speed 0.5 over a
            // 0.02 s step adds 0.02.
            expected += truck_.settings.fuelConsumptionRate * truck_.engineSpeed() * time().fixedDeltaTime();
        }
    }
    double expected = 0.0;

private:
    const platform::VehicleController& truck_;
};

using TruckFuel = TruckFixture;

TEST_F(TruckFuel, StartsWithAFullTank) {
    VehicleSettings s;
    s.fuelCapacity = 40.0f;
    settledTruck(s);
    EXPECT_FLOAT_EQ(vehicle->fuel(), 40.0f);
    EXPECT_FLOAT_EQ(vehicle->fuelCapacity(), 40.0f);
}

TEST_F(TruckFuel, BurnsRateTimesEngineSpeedOnlyWhileTheEngineDrives) {
    settledTruck();
    auto& meter = object("Meter").addComponent<BurnMeter>(*vehicle);
    const float full = vehicle->fuel();

    driveFor(3.0, VehicleInput{});
    EXPECT_FLOAT_EQ(vehicle->fuel(), full) << "idling";

    driveFor(6.0, kFullThrottle);
    const float burnt = full - vehicle->fuel();
    EXPECT_GT(burnt, 0.0f);
    EXPECT_NEAR(burnt, meter.expected, 1e-3);
    // Engine speed has to build up towards its top value of 1, so six seconds burn less than six
    // times the rate.
    EXPECT_LT(burnt, vehicle->settings.fuelConsumptionRate * 6.0f);

    const float afterDriving = vehicle->fuel();
    driveFor(2.0, VehicleInput{});
    EXPECT_FLOAT_EQ(vehicle->fuel(), afterDriving) << "coasting";
    driveFor(2.0, VehicleInput{0.0f, 1.0f, 0.0f, false});
    EXPECT_FLOAT_EQ(vehicle->fuel(), afterDriving) << "braking";
}

TEST_F(TruckFuel, FasterEngineBurnsFaster) {
    settledTruck();
    const float full = vehicle->fuel();
    driveFor(2.0, kFullThrottle);
    const float earlyBurn = full - vehicle->fuel();
    ASSERT_TRUE(speedUpTo(70.0f));
    const float before = vehicle->fuel();
    // speedUpTo leaves full throttle set, so this is two more seconds of driving, begun at 70 km/h
    // instead of at rest.
    runFor(2.0);
    EXPECT_GT(before - vehicle->fuel(), earlyBurn);
}

TEST_F(TruckFuel, NeverGoesBelowEmpty) {
    settledTruck();
    vehicle->setFuel(0.05f);
    driveFor(10.0, kFullThrottle);
    EXPECT_EQ(vehicle->fuel(), 0.0f);
}

TEST_F(TruckFuel, EmptyTankGivesNoDrive) {
    settledTruck();
    vehicle->setFuel(0.0f);
    const float z = position().z;
    driveFor(5.0, kFullThrottle);
    EXPECT_NEAR(position().z, z, 0.1f);
    EXPECT_NEAR(vehicle->speed(), 0.0f, 0.5f);
    EXPECT_NEAR(vehicle->engineSpeed(), 0.0f, 1e-3f);
}

TEST_F(TruckFuel, RunningDryStopsTheDriveAndTheTruckRollsToRest) {
    VehicleSettings s;
    s.fuelConsumptionRate = 2.0f;
    settledTruck(s);
    vehicle->setFuel(3.0f);
    vehicle->input = kFullThrottle;
    // Three units at a rate of 2 last at least 1.5 s, and longer while the engine speed is below
    // 1, which gives the truck time to pick up speed.
    ASSERT_TRUE(runner.runUntil([&] { return vehicle->fuel() == 0.0f; }, 60 * 60));
    EXPECT_GT(vehicle->speed(), 5.0f);
    // Full throttle is still held and no brake is used, so coming to rest shows that the empty
    // tank cut the drive.
    EXPECT_TRUE(runner.runUntil([&] { return std::fabs(vehicle->speed()) < 0.3f; }, 120 * 60));
}

TEST_F(TruckFuel, SetFuelKeepsTheAmountUntilTheEngineDrives) {
    struct Case {
        float given;
        float afterDriving;  // upper bound after one second of driving
    };
    // A refill may overfill (the fuel dialog adds half a tank without a limit); the first burn brings it
    // back.
    for (const Case& c : {Case{93.0f, 62.0f}, Case{62.0f, 62.0f}, Case{10.5f, 10.5f}, Case{-5.0f, 0.0f}}) {
        SCOPED_TRACE("given " + std::to_string(c.given));
        engine.beginScene("Fuel");
        settledTruck();
        vehicle->setFuel(c.given);
        runFor(1.0);
        // Without throttle even an overfull or negative amount stays exactly as given. Only
        // driving brings it into range: 93 drops to 62 or less, and -5 ends at 0, the one value
        // both bounds below allow.
        EXPECT_EQ(vehicle->fuel(), c.given);
        driveFor(1.0, kFullThrottle);
        EXPECT_LE(vehicle->fuel(), c.afterDriving);
        EXPECT_GE(vehicle->fuel(), 0.0f);
    }
}

TEST_F(TruckFuel, NotANumberIsRefusedAndChangesNothing) {
    settledTruck();
    vehicle->setFuel(20.0f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        vehicle->setFuel(bad);
        EXPECT_EQ(vehicle->fuel(), 20.0f);
    }
    // One error for each refused value.
    EXPECT_EQ(engine.log().errorCount(), 3u);
}

TEST_F(TruckFuel, SwitchedOffFuelNeverBurnsAndNeverStopsTheEngine) {
    VehicleSettings s;
    s.fuelEnabled = false;
    settledTruck(s);
    // Empty on purpose: with fuel switched off, the level must not matter to the drive.
    vehicle->setFuel(0.0f);
    driveFor(4.0, kFullThrottle);
    EXPECT_EQ(vehicle->fuel(), 0.0f);
    EXPECT_GT(position().z, 5.0f);
}

TEST_F(TruckFuel, ASetFuelBeforeTheTruckIsLiveIsKept) {
    buildTruck();
    vehicle->setFuel(12.0f);
    start();
    runFor(1.0);
    EXPECT_EQ(vehicle->fuel(), 12.0f);
}

}  // namespace
