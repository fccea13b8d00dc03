/*
 * Puts trucks into a scene from the shared meshes that truckLook returns, in two forms. The
 * drivable one takes the body without wheels, a wheel renderer, lights and exhaust puffs, a
 * collider, a rigid body and a vehicle controller, all on or under one root. The plain model takes
 * the standing mesh, with its wheels built in, and nothing else. Both hand back a root that is
 * switched off, so the caller decides when it appears.
 */
#include "scenes/truck_factory.h"

#include <string>

#include "platform/minimap/mini_map_item.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/effect_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/wheel_renderer.h"
#include "platform/scene.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/palette.h"
#include "scenes/scene_shapes.h"
#include "scenes/sound_kit.h"
#include "scenes/truck_builder.h"

namespace tanker {
namespace {

using platform::Colour;

// The body drawn on its own child, so the collider and the vehicle stay on the root.
platform::GameObject& addBody(platform::GameObject& root, const platform::Mesh& mesh,
                              const std::vector<platform::MaterialPtr>& materials) {
    platform::GameObject& body = root.scene().createObject("Body", &root);
    body.addComponent<platform::MeshRenderer>(mesh, materials);
    return body;
}

// Head- and tail-lamps that light the road, and the stacks' puffs.
void addLamps(platform::GameObject& root, const TruckLookModels& look) {
    // Lamps and puffs become children of the root at the points the builder listed, so they move
    // with the truck. An empty list adds nothing.
    for (std::size_t i = 0; i < look.headLamps.size(); ++i) {
        auto& o = root.scene().createObject("HeadLight" + std::to_string(i + 1), &root);
        // On a cab-over the lamp is 1.13 above the road, so the 8 degree tilt brings the beam's
        // middle down about 8 units ahead, well within its range of 28.
        o.transform().setLocalPosition(look.headLamps[i]);
        // A little down, onto the road ahead.
        o.transform().setLocalEulerAngles({8.0f, 0.0f, 0.0f});
        auto& light = o.addComponent<platform::Light>(platform::LightType::Spot);
        light.colour = palette::headLamp;
        light.intensity = 2.5f;
        light.range = 28.0f;
        light.spotAngle = 55.0f;
    }
    for (std::size_t i = 0; i < look.tailLamps.size(); ++i) {
        auto& o = root.scene().createObject("TailLight" + std::to_string(i + 1), &root);
        o.transform().setLocalPosition(look.tailLamps[i]);
        auto& light = o.addComponent<platform::Light>(platform::LightType::Point);
        light.colour = palette::tailLamp;
        light.intensity = 0.35f;
        light.range = 2.5f;
    }
    for (std::size_t i = 0; i < look.stackTops.size(); ++i) {
        auto& o = root.scene().createObject("Exhaust" + std::to_string(i + 1), &root);
        o.transform().setLocalPosition(look.stackTops[i]);
        // Pointing up: the puffs leave the stack upwards.
        o.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        o.addComponent<platform::EffectRenderer>(platform::EffectKind::Exhaust, 0.45f);
    }
}

platform::GameObject& makeModel(platform::Scene& scene, platform::GameObject* parent,
                                const level_data::TruckData& truck, const std::string& name,
                                platform::Vec3 position, float headingDegrees) {
    platform::GameObject& root = scene.createObject(name, parent);

    root.transform().setLocalPosition(position);
    root.transform().setLocalEulerAngles({0.0f, headingDegrees, 0.0f});
    const TruckLookModels& look = truckLook(truck);
    // The standing mesh already holds the wheels, so no wheel renderer is added.
    addBody(root, look.standing, look.standingMaterials);
    root.setActive(false);
    return root;
}

}  // namespace

platform::GameObject& makeDrivableTruck(platform::Scene& scene, const level_data::TruckData& d,
                                        platform::GameObject* parent) {
    platform::GameObject& root = scene.createObject(d.id, parent);
    root.setTag("Player");
    const TruckLookModels& look = truckLook(d);
    // This is the mesh without wheels: the standing one would show a second, fixed set beside
    // those the wheel renderer draws.
    addBody(root, look.body, look.bodyMaterials);
    root.addComponent<platform::WheelRenderer>(look.wheel, look.wheelMaterials);
    addLamps(root, look);
    auto& box = root.addComponent<platform::BoxCollider>();
    box.setSize(d.bodySize);
    box.setCenter(d.bodyCenter);
    root.addComponent<platform::Rigidbody>();
    auto& vehicle = root.addComponent<platform::VehicleController>();
    vehicle.isPlayer = true;
    // The whole handling block goes in first, since the two fuel lines after it must replace what
    // the truck file says: the tank is 62 for every truck.
    vehicle.settings = d.handling;
    vehicle.settings.fuelCapacity = kTruckTank;
    vehicle.settings.fuelEnabled = true;
    sound_kit::truckSounds(root, d.sound);
    auto& marker = root.addComponent<platform::MiniMapItem>();
    marker.colour = Colour{0.1f, 0.9f, 0.2f, 1};
    marker.shape = platform::MarkerShape::Triangle;
    marker.size = 22.0f;
    marker.rotateWithObject = true;
    // Switched off only once every component has been added and set up.
    root.setActive(false);
    return root;
}

platform::GameObject& makeTruckModel(platform::GameObject& parent, const level_data::TruckData& truck,
                                     const std::string& name, platform::Vec3 position, float headingDegrees) {
    return makeModel(parent.scene(), &parent, truck, name, position, headingDegrees);
}

platform::GameObject& makeTruckModel(platform::Scene& scene, const level_data::TruckData& truck,
                                     const std::string& name, platform::Vec3 position, float headingDegrees) {
    // With no parent, the local pose that makeModel sets is the pose in the world.
    return makeModel(scene, nullptr, truck, name, position, headingDegrees);
}

}  // namespace tanker
