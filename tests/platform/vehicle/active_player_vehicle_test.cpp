/*
 * Checks which truck counts as the player's while trucks are enabled, disabled and destroyed, and
 * that fuel set through the returned pointer reaches that truck. The lookup asks the engine anew
 * on each call, so it follows a change without waiting for a frame. It gives null when no player
 * truck is enabled, so callers have to check the result before using it.
 */
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/engine_fixture.h"

namespace {

using platform::VehicleController;

class ActivePlayerVehicle : public testing_support::EngineFixture {
protected:
    // x keeps the trucks apart: they are 2.5 wide, so a spacing of 10 leaves them clear of each
    // other.
    VehicleController& truck(const std::string& name, bool player, float x) {
        auto& o = object(name);
        o.transform().setPosition({x, 2.0f, 0.0f});
        o.addComponent<platform::BoxCollider>().setSize({2.5f, 2.6f, 9.0f});
        o.addComponent<platform::Rigidbody>();
        auto& v = o.addComponent<VehicleController>();
        v.isPlayer = player;
        return v;
    }
};

TEST_F(ActivePlayerVehicle, NoneWithoutAPlayerTruck) {
    EXPECT_EQ(platform::activePlayerVehicle(engine), nullptr);
    truck("Traffic", false, 0.0f);
    start();
    frame();
    EXPECT_EQ(platform::activePlayerVehicle(engine), nullptr);
}

TEST_F(ActivePlayerVehicle, TheLastEnabledPlayerTruck) {
    auto& a = truck("A", true, 0.0f);
    auto& b = truck("B", true, 10.0f);
    truck("Traffic", false, 20.0f);
    // Switched off before the scene starts, which leaves A as the one enabled player truck.
    b.gameObject().setActive(false);
    start();
    EXPECT_EQ(platform::activePlayerVehicle(engine), &a);

    // The level activates the chosen truck: it becomes the player's vehicle.
    b.gameObject().setActive(true);
    EXPECT_EQ(platform::activePlayerVehicle(engine), &b);

    b.gameObject().setActive(false);
    EXPECT_EQ(platform::activePlayerVehicle(engine), &a);
    // Disabling the component is enough, even though its object stays active.
    a.setEnabled(false);
    EXPECT_EQ(platform::activePlayerVehicle(engine), nullptr);
}

TEST_F(ActivePlayerVehicle, DestroyedTruckIsNoLongerThePlayer) {
    auto& a = truck("A", true, 0.0f);
    start();
    frame();
    engine.destroy(a.gameObject());
    // Destroying counts at once, before a frame has run. The second check makes sure the truck
    // does not come back after one.
    EXPECT_EQ(platform::activePlayerVehicle(engine), nullptr);
    frame();
    EXPECT_EQ(platform::activePlayerVehicle(engine), nullptr);
}

TEST_F(ActivePlayerVehicle, RefuelsAsTheFuelDialogDoes) {
    auto& a = truck("A", true, 0.0f);
    start();
    a.setFuel(10.0f);
    VehicleController* v = platform::activePlayerVehicle(engine);
    ASSERT_NE(v, nullptr);
    // Half a tank on top of what is left, without a limit; then a full tank.
    v->setFuel(v->fuel() + 31.0f);
    EXPECT_EQ(a.fuel(), 41.0f);
    // 41 + 31 = 72 goes past the 62 of a full tank, and setFuel keeps it instead of clamping.
    v->setFuel(v->fuel() + 31.0f);
    EXPECT_EQ(a.fuel(), 72.0f);
    v->setFuel(62.0f);
    EXPECT_EQ(a.fuel(), 62.0f);
}

}  // namespace
