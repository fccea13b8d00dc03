// The liquid in the tank: its weight follows how full the tank is, and its
// surging share swings inside the tank, so a full tanker stops longer, leans
// further in a turn and rocks after a hard stop, and an empty one does none
// of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/vehicle/vehicle_controller.h"
#include "truck_fixture.h"

namespace {

using platform::VehicleInput;
using platform::VehicleSettings;
using testing_support::kRadToDeg;
using testing_support::TruckFixture;

class TruckLoad : public TruckFixture {
protected:
    // Nose up positive, degrees.
    float pitch() const {
        return std::asin(std::clamp(truck->transform().forward().y, -1.0f, 1.0f)) * kRadToDeg;
    }
    // Leaning to the right positive (the right side down), degrees.
    float roll() const {
        return -std::asin(std::clamp(truck->transform().right().y, -1.0f, 1.0f)) * kRadToDeg;
    }

    platform::VehicleController& loadedTruck(float share) {
        buildTruck();
        vehicle->setLoad(share);
        start();
        runFor(2.0);
        return *vehicle;
    }
};

TEST_F(TruckLoad, TheTankWeighsWhatItHolds) {
    VehicleSettings s;
    s.fuelUnitMass = 4.0f;
    buildTruck(s);
    start();
    runFor(1.0);
    const float emptyMass = body->mass();
    EXPECT_FLOAT_EQ(vehicle->totalMass(), s.mass + s.fuelUnitMass * vehicle->fuel());
    EXPECT_NEAR(emptyMass, vehicle->totalMass(), 10.0f);

    vehicle->setLoad(1.0f);
    frames(2);
    EXPECT_FLOAT_EQ(vehicle->loadMass(), s.loadCapacity);
    EXPECT_NEAR(vehicle->totalMass(), emptyMass + s.loadCapacity, 10.0f);
    // The body carries the part that rides fixed; the surging part pushes on it instead.
    EXPECT_NEAR(body->mass(), emptyMass + (1.0f - s.sloshShare) * s.loadCapacity, 10.0f);

    vehicle->setLoad(0.5f);
    EXPECT_FLOAT_EQ(vehicle->loadMass(), 0.5f * s.loadCapacity);
    vehicle->setLoad(3.0f);
    EXPECT_FLOAT_EQ(vehicle->load(), 1.0f) << "kept to a full tank";
    vehicle->setLoad(-1.0f);
    EXPECT_FLOAT_EQ(vehicle->load(), 0.0f);
    vehicle->setLoad(0.25f);
    vehicle->setLoad(std::nanf(""));
    EXPECT_FLOAT_EQ(vehicle->load(), 0.25f) << "a load that is not a number changes nothing";
    EXPECT_EQ(engine.log().errorCount(), 1u);
}

TEST_F(TruckLoad, BurningFuelLightensTheTruck) {
    VehicleSettings s;
    s.fuelUnitMass = 4.0f;
    s.fuelConsumptionRate = 2.0f;
    buildTruck(s);
    start();
    runFor(1.0);
    const float before = vehicle->totalMass();
    driveFor(10.0, VehicleInput{1.0f, 0.0f, 0.0f, false});
    const float burnt = (s.fuelCapacity - vehicle->fuel()) * s.fuelUnitMass;
    ASSERT_GT(burnt, 20.0f);
    EXPECT_NEAR(vehicle->totalMass(), before - burnt, 1e-2f);
    EXPECT_NEAR(body->mass(), vehicle->totalMass(), 10.0f);
}

// The same scripted run with the tank empty and full.
struct RunResult {
    float stoppingDistance = 0.0f;
    float noseDip = 0.0f;   // degrees the nose went down from where it rode before the brakes came on
    float turnRoll = 0.0f;  // leaning out of a steady left turn, degrees (positive: right side down)
    float peakSurge = 0.0f;
    int swingsAfterStop = 0;  // times the load crossed the tank's middle after the truck stopped
};

RunResult scriptedRun(float share) {
    struct Run : TruckLoad {
        void TestBody() override {}
        RunResult go(float loadShare) {
            RunResult r;
            loadedTruck(loadShare);
            EXPECT_TRUE(speedUpTo(50.0f));
            driveFor(1.0, VehicleInput{0.3f, 0.0f, 0.0f, false});
            const platform::Vec3 from = position();
            const float riding = pitch();
            vehicle->input = VehicleInput{0.0f, 1.0f, 0.0f, false};
            runner.runUntil(
                [&] {
                    r.noseDip = std::max(r.noseDip, riding - pitch());
                    r.peakSurge = std::max(r.peakSurge, vehicle->loadSurge());
                    return std::fabs(vehicle->speed()) < 0.3f;
                },
                30 * 60);
            r.stoppingDistance = glm::distance(from, position());
            float last = vehicle->loadShift().z;
            for (int i = 0; i < 4 * 60; ++i) {
                frame();
                const float now = vehicle->loadShift().z;
                if ((now > 0.0f) != (last > 0.0f)) ++r.swingsAfterStop;
                last = now;
            }
            // A steady turn to the left at 35 km/h: the truck leans out of it, to the right.
            EXPECT_TRUE(speedUpTo(35.0f));
            for (int i = 0; i < 6 * 60; ++i) {
                const float v = vehicle->speed();
                vehicle->input = VehicleInput{std::clamp((35.0f - v) * 0.3f, 0.0f, 1.0f), 0.0f, -0.8f, false};
                frame();
                if (i > 3 * 60) r.turnRoll = std::max(r.turnRoll, roll());
            }
            EXPECT_LT(tilt(), 20.0f) << "the truck must stay on its wheels";
            EXPECT_EQ(vehicle->wheelsOnGround(), vehicle->wheelCount());
            return r;
        }
    } run;
    return run.go(share);
}

TEST(TruckLoadRun, AFullTankerStopsLongerLeansMoreAndRocksAfterAHardStop) {
    const RunResult empty = scriptedRun(0.0f);
    const RunResult full = scriptedRun(1.0f);
    EXPECT_GT(full.stoppingDistance, empty.stoppingDistance * 1.2f)
        << "empty " << empty.stoppingDistance << " m, full " << full.stoppingDistance << " m";
    // Felt, but no level becomes undrivable: the full truck still stops within twice the empty one's way.
    EXPECT_LT(full.stoppingDistance, empty.stoppingDistance * 2.0f);
    EXPECT_GT(full.turnRoll, empty.turnRoll + 0.2f)
        << "empty " << empty.turnRoll << "°, full " << full.turnRoll << "°";
    EXPECT_GT(full.turnRoll, 0.0f);
    EXPECT_GT(full.noseDip, empty.noseDip) << "the load surges forward and dips the nose";
    EXPECT_GT(full.peakSurge, 0.2f);
    EXPECT_GE(full.swingsAfterStop, 2) << "the load swings back and forth once the truck has stopped";
    EXPECT_EQ(empty.peakSurge, 0.0f) << "an empty tank has nothing to surge";
    EXPECT_EQ(empty.swingsAfterStop, 0);
}

TEST_F(TruckLoad, LoadSurgesForwardUnderBrakingAndToTheOutsideOfATurn) {
    loadedTruck(1.0f);
    ASSERT_TRUE(speedUpTo(40.0f));
    driveFor(0.6, VehicleInput{0.0f, 1.0f, 0.0f, false});
    EXPECT_GT(vehicle->loadShift().z, 0.05f) << "braking throws the load forward";
    driveFor(6.0, VehicleInput{0.0f, 1.0f, 0.0f, false});
    ASSERT_TRUE(speedUpTo(30.0f));
    driveFor(3.0, VehicleInput{0.3f, 0.0f, 1.0f, false});
    EXPECT_LT(vehicle->loadShift().x, -0.05f) << "a right turn throws the load to the left";
    EXPECT_LE(std::fabs(vehicle->loadShift().x), vehicle->settings.sloshSideTravel + 1e-4f);
}

TEST_F(TruckLoad, AFrozenTruckHoldsItsLoadStill) {
    loadedTruck(1.0f);
    ASSERT_TRUE(speedUpTo(40.0f));
    driveFor(0.5, VehicleInput{0.0f, 1.0f, 0.0f, false});
    ASSERT_GT(vehicle->loadSurge(), 0.0f);
    body->setKinematic(true);
    frames(3);
    EXPECT_EQ(vehicle->loadShift(), platform::Vec3(0.0f));
    EXPECT_EQ(vehicle->loadSurge(), 0.0f);
}

TEST_F(TruckLoad, ALoadThatDoesNotSurgeOnlyWeighs) {
    VehicleSettings s;
    s.sloshShare = 0.0f;
    buildTruck(s);
    vehicle->setLoad(1.0f);
    start();
    runFor(1.0);
    EXPECT_NEAR(body->mass(), s.mass + s.loadCapacity, 10.0f);
    ASSERT_TRUE(speedUpTo(40.0f));
    driveFor(1.0, VehicleInput{0.0f, 1.0f, 0.0f, false});
    EXPECT_EQ(vehicle->loadShift(), platform::Vec3(0.0f));
    EXPECT_EQ(vehicle->loadSurge(), 0.0f);
}

}  // namespace
