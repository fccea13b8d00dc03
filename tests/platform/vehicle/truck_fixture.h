#pragma once
// A truck on a flat static ground box (top face at y = 0), stepped in headless
// time. Tests drive it through its own input or the engine's input feed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/time.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_input.h"
#include "support/engine_fixture.h"

namespace testing_support {

inline constexpr float kRadToDeg = 57.29577951308232f;

class TruckFixture : public EngineFixture {
protected:
    // The ground, then a truck at `start` facing +z, its wheels just clear of the ground.
    platform::VehicleController& buildTruck(const platform::VehicleSettings& settings = {},
                                            platform::Vec3 start = {0.0f, 1.6f, 0.0f}) {
        auto& ground = object("Ground");
        ground.transform().setPosition({0.0f, -1.0f, 0.0f});
        ground.addComponent<platform::BoxCollider>().setSize({4000.0f, 2.0f, 4000.0f});

        truck = &object("Truck");
        truck->setTag("Player");
        truck->transform().setPosition(start);
        auto& box = truck->addComponent<platform::BoxCollider>();
        box.setSize({2.5f, 2.6f, 9.0f});
        box.setCenter({0.0f, 0.5f, 0.0f});
        body = &truck->addComponent<platform::Rigidbody>();
        vehicle = &truck->addComponent<platform::VehicleController>();
        vehicle->settings = settings;
        return *vehicle;
    }

    // Builds, goes live and lets the truck settle on its springs.
    platform::VehicleController& settledTruck(const platform::VehicleSettings& settings = {}) {
        buildTruck(settings);
        start();
        runFor(2.0);
        return *vehicle;
    }

    void driveFor(double seconds, platform::VehicleInput in) {
        vehicle->input = in;
        runFor(seconds);
    }

    // Drives with full throttle until the speed reaches `kmh` (or gives up after 60 s).
    bool speedUpTo(float kmh, float steer = 0.0f) {
        vehicle->input = platform::VehicleInput{1.0f, 0.0f, steer, false};
        return runner.runUntil([&] { return vehicle->speed() >= kmh; }, 60 * 60);
    }

    // Runs until the truck is within 0.5 km/h of a stop, checking every frame that its speed only falls.
    void expectSlowsToAStop() {
        float slowest = std::fabs(vehicle->speed());
        const bool stopped = runner.runUntil(
            [&] {
                const float now = std::fabs(vehicle->speed());
                EXPECT_LE(now, slowest + 0.2f);
                slowest = std::min(slowest, now);
                return now < 0.5f;
            },
            30 * 60);
        EXPECT_TRUE(stopped);
    }

    platform::Vec3 position() const { return truck->transform().position(); }
    // Heading in degrees, clockwise from +z seen from above (positive is to the right).
    float heading() const {
        const platform::Vec3 f = truck->transform().forward();
        return std::atan2(f.x, f.z) * kRadToDeg;
    }
    // How far the truck's up axis leans from the world's up, degrees.
    float tilt() const {
        const float c = glm::dot(truck->transform().up(), platform::axis::up);
        return std::acos(std::clamp(c, -1.0f, 1.0f)) * kRadToDeg;
    }

    platform::GameObject* truck = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::VehicleController* vehicle = nullptr;
};

}  // namespace testing_support
