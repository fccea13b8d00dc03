#include "scenes/truck_factory.h"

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

// Chassis, cab, the tank lying along the truck and its wheels, in the truck's own space.
void addTruckLook(platform::GameObject& root, const level_data::TruckData& d) {
    const Colour cab = colourOf(d.cab);
    const Colour tank = colourOf(d.tank);
    const Colour trim = colourOf(d.trim);
    const float wheelY = -kTruckRideHeight + d.handling.wheelRadius;
    addShape(root, {"Chassis", Mesh::box({2.3f, 0.4f, 8.6f}), trim, {0.0f, -0.5f, 0.0f}, {}});
    addShape(root, {"Cab", Mesh::box({2.4f, 2.2f, 2.2f}), cab, {0.0f, 0.8f, 3.1f}, {}});
    addShape(
        root,
        {"Windscreen", Mesh::box({2.2f, 0.9f, 0.05f}), Colour{0.3f, 0.5f, 0.7f, 1}, {0.0f, 1.3f, 4.22f}, {}});
    addShape(root,
             {"Tank", Mesh::cylinder(1.15f, 5.6f, 24), tank, {0.0f, 0.85f, -1.2f}, {90.0f, 0.0f, 0.0f}});
    addShape(root, {"TankCap", Mesh::cylinder(0.35f, 0.3f), trim, {0.0f, 2.1f, -1.2f}, {}});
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

platform::GameObject& makeDrivableTruck(platform::Scene& scene, const level_data::TruckData& d,
                                        platform::GameObject* parent) {
    platform::GameObject& root = scene.createObject(d.id, parent);
    root.setTag("Player");
    addTruckLook(root, d);
    auto& box = root.addComponent<platform::BoxCollider>();
    box.setSize(d.bodySize);
    box.setCenter(d.bodyCenter);
    root.addComponent<platform::Rigidbody>();
    auto& vehicle = root.addComponent<platform::VehicleController>();
    vehicle.isPlayer = true;
    vehicle.settings = d.handling;
    vehicle.settings.fuelCapacity = kTruckTank;
    vehicle.settings.fuelEnabled = true;
    auto& marker = root.addComponent<platform::MiniMapItem>();
    marker.colour = Colour{0.1f, 0.9f, 0.2f, 1};
    marker.shape = platform::MarkerShape::Triangle;
    marker.size = 22.0f;
    marker.rotateWithObject = true;
    root.setActive(false);
    return root;
}

platform::GameObject& makeTruckModel(platform::GameObject& parent, const level_data::TruckData& truck,
                                     const std::string& name, platform::Vec3 position, float headingDegrees) {
    platform::GameObject& root = parent.scene().createObject(name, &parent);
    root.transform().setLocalPosition(position);
    root.transform().setLocalEulerAngles({0.0f, headingDegrees, 0.0f});
    addTruckLook(root, truck);
    root.setActive(false);
    return root;
}

}  // namespace tanker
