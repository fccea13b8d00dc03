#include "scenes/truck_factory.h"

#include <stdexcept>
#include <string>

#include "platform/minimap/mini_map_item.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/scene_shapes.h"

namespace tanker {
namespace {

using platform::Colour;
using platform::Mesh;
using platform::Vec3;

platform::VehicleSettings handling(float mass, float engine, float topSpeed, float steer, float grip,
                                   int rearAxles, float consumption) {
    platform::VehicleSettings s;
    s.mass = mass;
    s.maxEngineForce = engine;
    s.maxSpeed = topSpeed;
    s.maxSteerAngle = steer;
    s.frictionSlip = grip;
    s.rearAxles = rearAxles;
    s.fuelCapacity = kTruckTank;
    // A full tank lasts about four minutes flat out: the longer levels need a stop at a fuel zone.
    s.fuelConsumptionRate = consumption;
    return s;
}

// Cheaper trucks are slower, thirstier and less sure-footed.
const std::array<TruckDesign, kTruckCount> kTrucks{{
    {"Truck1", Colour{0.78f, 0.12f, 0.10f, 1}, Colour{0.80f, 0.82f, 0.85f, 1}, Colour{0.2f, 0.2f, 0.2f, 1},
     handling(10000.0f, 16000.0f, 80.0f, 35.0f, 1.2f, 1, 0.26f)},
    {"Truck2", Colour{0.12f, 0.30f, 0.75f, 1}, Colour{0.95f, 0.95f, 0.95f, 1}, Colour{0.1f, 0.1f, 0.1f, 1},
     handling(10500.0f, 19000.0f, 88.0f, 35.0f, 1.3f, 1, 0.24f)},
    {"Truck3", Colour{0.95f, 0.75f, 0.10f, 1}, Colour{0.90f, 0.45f, 0.10f, 1}, Colour{0.25f, 0.25f, 0.25f, 1},
     handling(12000.0f, 24000.0f, 92.0f, 33.0f, 1.4f, 2, 0.22f)},
    {"Truck4", Colour{0.08f, 0.08f, 0.10f, 1}, Colour{0.70f, 0.72f, 0.78f, 1}, Colour{0.85f, 0.65f, 0.2f, 1},
     handling(12500.0f, 30000.0f, 100.0f, 34.0f, 1.5f, 2, 0.20f)},
}};

// Chassis, cab, the tank lying along the truck and its wheels, in the truck's own space.
void addTruckLook(platform::GameObject& root, const TruckDesign& d) {
    const float wheelY = -kTruckRideHeight + d.handling.wheelRadius;
    addShape(root, {"Chassis", Mesh::box({2.3f, 0.4f, 8.6f}), d.trim, {0.0f, -0.5f, 0.0f}, {}});
    addShape(root, {"Cab", Mesh::box({2.4f, 2.2f, 2.2f}), d.cab, {0.0f, 0.8f, 3.1f}, {}});
    addShape(
        root,
        {"Windscreen", Mesh::box({2.2f, 0.9f, 0.05f}), Colour{0.3f, 0.5f, 0.7f, 1}, {0.0f, 1.3f, 4.22f}, {}});
    addShape(root,
             {"Tank", Mesh::cylinder(1.15f, 5.6f, 24), d.tank, {0.0f, 0.85f, -1.2f}, {90.0f, 0.0f, 0.0f}});
    addShape(root, {"TankCap", Mesh::cylinder(0.35f, 0.3f), d.trim, {0.0f, 2.1f, -1.2f}, {}});
    const float axles[] = {d.handling.frontAxleOffset, d.handling.rearAxleOffset,
                           d.handling.rearAxleOffset - d.handling.rearAxleSpacing};
    const int axleCount = 1 + d.handling.rearAxles;
    for (int a = 0; a < axleCount; ++a) {
        for (float side : {-1.0f, 1.0f}) {
            addShape(root, {"Wheel",
                            Mesh::cylinder(d.handling.wheelRadius, 0.45f),
                            Colour{0.05f, 0.05f, 0.05f, 1},
                            {side * d.handling.trackWidth * 0.5f, wheelY, axles[a]},
                            {0.0f, 0.0f, 90.0f}});
        }
    }
}

}  // namespace

const TruckDesign& truckDesign(int truck) {
    if (truck < 1 || truck > kTruckCount) throw std::out_of_range("no truck " + std::to_string(truck));
    return kTrucks[static_cast<std::size_t>(truck - 1)];
}

platform::GameObject& makeDrivableTruck(platform::Scene& scene, int truck, platform::GameObject* parent) {
    const TruckDesign& d = truckDesign(truck);
    platform::GameObject& root = scene.createObject(d.name, parent);
    root.setTag("Player");
    addTruckLook(root, d);
    auto& box = root.addComponent<platform::BoxCollider>();
    box.setSize({2.5f, 2.6f, 9.0f});
    box.setCenter({0.0f, 0.5f, 0.0f});
    root.addComponent<platform::Rigidbody>();
    auto& vehicle = root.addComponent<platform::VehicleController>();
    vehicle.isPlayer = true;
    vehicle.settings = d.handling;
    auto& marker = root.addComponent<platform::MiniMapItem>();
    marker.colour = Colour{0.1f, 0.9f, 0.2f, 1};
    marker.shape = platform::MarkerShape::Triangle;
    marker.size = 22.0f;
    marker.rotateWithObject = true;
    root.setActive(false);
    return root;
}

platform::GameObject& makeTruckModel(platform::GameObject& parent, int truck, const std::string& name,
                                     platform::Vec3 position, float headingDegrees) {
    platform::GameObject& root = parent.scene().createObject(name, &parent);
    root.transform().setLocalPosition(position);
    root.transform().setLocalEulerAngles({0.0f, headingDegrees, 0.0f});
    addTruckLook(root, truckDesign(truck));
    root.setActive(false);
    return root;
}

}  // namespace tanker
