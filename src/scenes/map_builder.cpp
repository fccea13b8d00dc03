#include "scenes/map_builder.h"

#include <cmath>

#include "game/world/rotate_flare_holder.h"
#include "level_data/map_queries.h"
#include "platform/physics/box_collider.h"
#include "scenes/ambient_builder.h"
#include "scenes/scene_shapes.h"
#include "scenes/world_builders.h"

namespace tanker {
namespace {

using platform::Colour;
using platform::Mesh;
using platform::Vec3;

constexpr float kGroundThickness = 2.0f;

void ground(platform::GameObject& town, const level_data::MapData& map) {
    auto& g = town.scene().createObject("Ground", &town);
    g.setTag("Ground");
    const Vec3 size{map.size.x, kGroundThickness, map.size.y};
    g.transform().setPosition({0.0f, -kGroundThickness * 0.5f, 0.0f});
    addShape(g, {"Surface",
                 Mesh::box(size),
                 Colour{map.groundColour.x, map.groundColour.y, map.groundColour.z, 1},
                 {},
                 {}});
    g.addComponent<platform::BoxCollider>().setSize(size);
}

// Roads are drawn only: the ground carries the truck.
void roads(platform::GameObject& town, const level_data::MapData& map) {
    auto& group = town.scene().createObject("Roads", &town);
    for (const level_data::RoadSegment& s : map.segments) {
        const Vec3 a = level_data::requireNodePosition(map, s.from);
        const Vec3 b = level_data::requireNodePosition(map, s.to);
        const Vec3 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.z * d.z);
        if (length <= 0.0f) continue;
        const float heading = std::atan2(d.x, d.z) * 57.2957795f;
        const Colour colour = s.closed ? Colour{0.35f, 0.3f, 0.3f, 1} : Colour{0.18f, 0.18f, 0.2f, 1};
        addShape(group, {"Road",
                         Mesh::box({s.width, 0.04f, length + s.width}),
                         colour,
                         (a + b) * 0.5f + Vec3{0.0f, 0.02f, 0.0f},
                         {0.0f, heading, 0.0f}});
    }
}

void flareStack(platform::GameObject& town, const level_data::FlareStack& stack) {
    if (stack.id.empty()) return;
    auto& o = town.scene().createObject(stack.id, &town);
    o.transform().setPosition(stack.position);
    addShape(o, {"Stack",
                 Mesh::cylinder(stack.radius, stack.height),
                 Colour{0.6f, 0.6f, 0.62f, 1},
                 {0.0f, stack.height * 0.5f, 0.0f},
                 {}});
    auto& holder = town.scene().createObject("FlareHolder", &o);
    holder.transform().setLocalPosition({0.0f, stack.height + 1.0f, 0.0f});
    addShape(holder, {"Flame", Mesh::cone(stack.radius * 1.5f, 3.0f), Colour{1.0f, 0.5f, 0.05f, 1}, {}, {}});
    holder.addComponent<RotateFlareHolder>();
}

}  // namespace

platform::GameObject& buildTown(platform::Scene& scene, const level_data::MapData& map,
                                platform::GameObject& trafficParent) {
    auto& town = scene.createObject("Town");
    ground(town, map);
    roads(town, map);
    for (const level_data::Prop& p : map.props) buildProp(town, p);
    for (const level_data::Obstacle& o : map.obstacles) buildObstacle(town, o);
    for (const level_data::EndBarrier& b : map.endBarriers) buildEndBarrier(town, b);
    for (const level_data::BarrierPole& p : map.barrierPoles) buildBarrierPole(town, p);
    for (const level_data::PedestrianRoute& r : map.pedestrians) buildPedestrians(town, r);
    for (const level_data::TrafficRoute& r : map.traffic) buildTrafficRoute(trafficParent, map, r);
    flareStack(town, map.flareStack);
    buildTownAmbient(town, trafficParent, map);
    return town;
}

}  // namespace tanker
