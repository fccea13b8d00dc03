#pragma once
// A road for the traffic and pedestrian tests: the kit's physics scene, plus
// the player's truck as a kinematic body that a test puts where it wants, and
// traffic cars that are kinematic bodies moved by their path followers along
// the z axis, each with its trigger volume in front of it.

#include <functional>
#include <string>

#include "kit_fixture.h"
#include "platform/paths/constant_rate_mover.h"
#include "platform/paths/path_follower.h"
#include "game/world/traffic.h"

namespace world_testing {

struct Car {
    platform::GameObject* object = nullptr;
    tanker::Traffic* traffic = nullptr;
    platform::PathFollower* follower = nullptr;
    platform::ConstantRateMover* wheel = nullptr;

    float z() const { return object->transform().position().z; }
};

class RoadFixture : public KitFixture {
protected:
    // A car body 4 long; its volume reaches from 2 to 6 in front of its centre.
    static constexpr float kVolumeFront = 6.0f;
    static constexpr float kCarHalfLength = 2.0f;
    // Far off the road: nothing there touches a car.
    static constexpr platform::Vec3 kAside{60.0f, 0.0f, 0.0f};

    RoadFixture() {
        auto& t = object("Truck");
        t.setTag("Player");
        t.transform().setPosition(kAside);
        t.addComponent<platform::BoxCollider>().setSize({2.0f, 2.0f, 6.0f});
        body(t, /*kinematic=*/true);
        truck = &t;
    }

    // A car on the road x = 0 at `startZ`, driving towards +z at `speed`.
    Car car(const std::string& name, float startZ, float speed = 5.0f, const std::string& tag = "traffic") {
        auto& o = object(name);
        o.setTag(tag);
        auto& follower = o.addComponent<platform::PathFollower>();
        follower.points = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1000.0f}};
        follower.speed = speed;
        follower.startOffset = startZ;
        body(o, /*kinematic=*/true);
        o.addComponent<platform::BoxCollider>().setSize({2.0f, 1.5f, 2.0f * kCarHalfLength});
        auto& volume = o.addComponent<platform::BoxCollider>();
        volume.setSize({2.0f, 2.0f, 4.0f});
        volume.setCenter({0.0f, 0.0f, kVolumeFront - 2.0f});
        volume.setTrigger(true);
        Car c{&o, &o.addComponent<tanker::Traffic>(), &follower, nullptr};
        auto& wheel = object(name + " Wheel", &o);
        c.wheel = &wheel.addComponent<platform::ConstantRateMover>();
        c.wheel->rotateDegreesPerSecond = {360.0f, 0.0f, 0.0f};
        return c;
    }

    // Puts the truck on the road at `z` (its body is 6 long).
    void truckAt(float z) { truck->transform().setPosition({0.0f, 0.0f, z}); }
    // Just in front of a car, inside its volume and clear of its body.
    void truckInFrontOf(const Car& c) { truckAt(c.z() + kVolumeFront + 2.0f); }
    void truckAside() { truck->transform().setPosition(kAside); }

    // Frames until `done`, at most `seconds` of game time; false if it never came.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        const double end = now() + seconds;
        while (now() < end) {
            frame();
            if (done()) return true;
        }
        return false;
    }

    platform::GameObject* truck = nullptr;
};

}  // namespace world_testing
