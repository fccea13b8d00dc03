#include "scenes/traffic_car_builder.h"

#include <algorithm>
#include <cmath>

#include "game/world/back_lights_effect.h"
#include "game/world/siren_script.h"
#include "game/world/traffic.h"
#include "level_data/map_queries.h"
#include "platform/paths/constant_rate_mover.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"
#include "scenes/scene_shapes.h"
#include "scenes/sound_kit.h"

namespace tanker {
namespace {

using platform::Colour;
using platform::Mesh;
using platform::Vec3;

constexpr float kCarLift = 0.8f;  // the body's centre above the road
// At a sharp corner the lane's corner point would fly far out; this caps it.
constexpr float kMaxCornerStretch = 2.0f;

Vec3 flatUnit(Vec3 d) {
    d.y = 0.0f;
    const float l = std::sqrt(d.x * d.x + d.z * d.z);
    return l > 1e-6f ? d / l : Vec3{0.0f};
}

Vec3 rightOf(Vec3 d) {
    return {d.z, 0.0f, -d.x};
}

// Wheels that spin about their axles while the car drives (the traffic stops them when it waits).
void spinningWheels(platform::GameObject& car, const VehicleLook& look) {
    for (const Vec3& at : look.wheels) {
        auto& wheel = car.scene().createObject("Wheel", &car);
        wheel.transform().setLocalPosition(at);
        wheel.addComponent<platform::MeshRenderer>(vehicleWheel(look.wheelRadius), vehicleWheelMaterials());
        wheel.addComponent<platform::ConstantRateMover>().rotateDegreesPerSecond = {360.0f, 0.0f, 0.0f};
    }
}

// A small lamp: the light and its glass on one object, so switching the object switches both. The glass
// glows, so the lamp reads lit in daylight too.
platform::GameObject& lamp(platform::GameObject& car, const std::string& name, Vec3 position, Colour colour,
                           float range) {
    auto& o = addShape(
        car, {name, Mesh::box({0.3f, 0.2f, 0.1f}), colour, position, {}, platform::SurfaceKind::Plain, 1.2f});
    auto& light = o.addComponent<platform::Light>(platform::LightType::Point);
    light.colour = colour;
    light.range = range;
    light.intensity = 0.8f;
    return o;
}

}  // namespace

std::vector<Vec3> trafficLane(const level_data::MapData& map, const std::vector<std::string>& nodes) {
    const std::size_t n = nodes.size();
    std::vector<Vec3> lane;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& prev = nodes[(i + n - 1) % n];
        const std::string& next = nodes[(i + 1) % n];
        const Vec3 here = level_data::requireNodePosition(map, nodes[i]);
        const Vec3 in = flatUnit(here - level_data::requireNodePosition(map, prev));
        const Vec3 out = flatUnit(level_data::requireNodePosition(map, next) - here);
        Vec3 side = flatUnit(rightOf(in) + rightOf(out));
        if (side == Vec3{0.0f}) side = rightOf(out);  // a U-turn
        // A quarter of the road's width: the middle of the right-hand lane.
        const float offset = 0.125f * (level_data::roadWidth(map, prev, nodes[i]) +
                                       level_data::roadWidth(map, nodes[i], next));
        const float along = std::max(glm::dot(side, rightOf(out)), 1.0f / kMaxCornerStretch);
        lane.push_back(here + side * (offset / along) + Vec3{0.0f, kCarLift, 0.0f});
    }
    return lane;
}

void addTailLights(platform::GameObject& car, Vec3 bodySize, float height) {
    const Colour red{0.9f, 0.05f, 0.05f, 1};
    const float y = height;
    const float z = -bodySize.z * 0.5f - 0.05f;
    auto& left = lamp(car, "TailLightLeft", {-bodySize.x * 0.35f, y, z}, red, 4.0f);
    auto& right = lamp(car, "TailLightRight", {bodySize.x * 0.35f, y, z}, red, 4.0f);
    auto& blink = car.addComponent<BackLightsEffect>();
    blink.firstLights.push_back(left.requireComponent<platform::Light>());
    blink.secondLights.push_back(right.requireComponent<platform::Light>());
}

void addSirenBar(platform::GameObject& car, float roofHeight) {
    const Colour red{1.0f, 0.1f, 0.1f, 1};
    const Colour blue{0.1f, 0.3f, 1.0f, 1};
    auto& siren = car.addComponent<SirenScript>();
    const float xs[] = {-0.6f, -0.2f, 0.2f, 0.6f};
    for (int i = 0; i < 4; ++i) {
        auto& o = lamp(car, "Siren" + std::to_string(i + 1), {xs[i], roofHeight + 0.1f, 0.0f},
                       i < 2 ? red : blue, 8.0f);
        siren.siren.push_back(o);
    }
    sound_kit::sirenSound(car, roofHeight);
}

platform::GameObject& buildTrafficCar(platform::GameObject& parent, const TrafficCarSpec& spec) {
    auto& car = parent.scene().createObject(spec.name, &parent);
    car.setTag("traffic");
    const VehicleLook& look = vehicleLook(spec.body, spec.colour, kCarLift);
    car.scene().createObject("Body", &car).addComponent<platform::MeshRenderer>(look.body, look.materials);
    // A car collides as it always did; a bus or a tram as long and as wide as it is.
    const bool longer = look.size.z > spec.bodySize.z + 0.5f;
    const Vec3 size =
        longer ? Vec3{look.size.x, 1.6f, look.size.z} : Vec3{spec.bodySize.x, 1.6f, spec.bodySize.z};
    car.addComponent<platform::BoxCollider>().setSize(size);
    car.addComponent<platform::Rigidbody>().setKinematic(true);
    auto& follower = car.addComponent<platform::PathFollower>();
    follower.points = spec.path;
    follower.closed = true;
    follower.speed = spec.speed;
    follower.startOffset = spec.startOffset;
    car.addComponent<Traffic>();
    sound_kit::trafficCarSounds(car, spec.speed, spec.index, spec.voice);
    spinningWheels(car, look);
    addTailLights(car, size, look.tailLampHeight);
    // The volume that holds it stays as far ahead of its nose as a car's.
    addTriggerBox(car, "Sensor", spec.triggerSize,
                  {0.0f, 0.0f, spec.triggerAhead + (size.z - spec.bodySize.z) * 0.5f});
    return car;
}

}  // namespace tanker
