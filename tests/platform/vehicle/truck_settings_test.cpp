/*
 * Checks that unusable vehicle settings are reported by name and keep the truck parked. One table
 * of bad values feeds two tests: the first asks the settings themselves for the problem, the
 * second puts the same values on a live truck, looks for the name in the log, then repairs the
 * settings and drives off. The last test covers a controller on an object without a Rigidbody.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_settings.h"
#include "truck_fixture.h"

namespace {

using platform::VehicleInput;
using platform::VehicleSettings;
using testing_support::TruckFixture;

// Ordered comparisons with NaN are false, so a check written as `value <= 0` would let it pass.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// `name` is the text the report must contain; `spoil` makes one change to default settings.
struct BadCase {
    const char* name;
    std::function<void(VehicleSettings&)> spoil;
};

const BadCase kBadCases[] = {
    {"mass", [](VehicleSettings& s) { s.mass = -10.0f; }},
    {"mass", [](VehicleSettings& s) { s.mass = kNaN; }},
    {"wheelRadius", [](VehicleSettings& s) { s.wheelRadius = 0.0f; }},
    {"maxSpeed", [](VehicleSettings& s) { s.maxSpeed = 0.0f; }},
    {"fuelCapacity", [](VehicleSettings& s) { s.fuelCapacity = -1.0f; }},
    {"rearAxles", [](VehicleSettings& s) { s.rearAxles = 3; }},
    {"frontAxleOffset", [](VehicleSettings& s) { s.frontAxleOffset = s.rearAxleOffset - 1.0f; }},
    {"maxSteerAngle", [](VehicleSettings& s) { s.maxSteerAngle = 95.0f; }},
    {"wheelConnectionHeight", [](VehicleSettings& s) { s.wheelConnectionHeight = kNaN; }},
};

TEST(TruckSettings, DefaultsAreUsable) {
    EXPECT_EQ(VehicleSettings{}.problem(), "");
}

TEST(TruckSettings, EachBadValueIsNamed) {
    for (const BadCase& c : kBadCases) {
        VehicleSettings s;
        c.spoil(s);
        EXPECT_NE(s.problem().find(c.name), std::string::npos) << c.name << ": " << s.problem();
    }
}

using TruckBadSettings = TruckFixture;

TEST_F(TruckBadSettings, TruckStaysParkedWithOneErrorLine) {
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.name);
        engine.beginScene(c.name);
        // Cleared for each case, so the single error counted below belongs to this truck.
        engine.log().clear();
        VehicleSettings s;
        c.spoil(s);
        buildTruck(s);
        start();
        driveFor(2.0, VehicleInput{1.0f, 0.0f, 0.0f, false});
        EXPECT_EQ(engine.log().errorCount(), 1u);
        ASSERT_FALSE(engine.log().lines().empty());
        EXPECT_NE(engine.log().lines().back().text.find(c.name), std::string::npos);
        EXPECT_TRUE(vehicle->wheelPoses().empty());
        EXPECT_FALSE(vehicle->isSimulating());
        // Fixed and re-enabled, it drives.
        vehicle->setEnabled(false);
        vehicle->settings = VehicleSettings{};
        vehicle->setEnabled(true);
        // The full throttle from driveFor is still set, so the repaired truck pulls away without
        // new input.
        runFor(3.0);
        EXPECT_EQ(vehicle->wheelCount(), 4);
        EXPECT_GT(vehicle->speed(), 5.0f);
    }
}

using TruckWithoutBody = testing_support::EngineFixture;

TEST_F(TruckWithoutBody, ControllerWithoutRigidbodyReportsItOnce) {
    auto& o = object("Truck");
    auto& v = o.addComponent<platform::VehicleController>();
    start();
    // Many frames, so that an error repeated every frame would show in the count.
    frames(30);
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_TRUE(engine.log().contains(
        "error: VehicleController on 'Truck' in onEnable: needs a Rigidbody on its object"));
    EXPECT_FALSE(v.isSimulating());
}

}  // namespace
